// The real program under a virtual X server, driven over the accessibility
// bus as a screen reader or a switch device drives it: the "Toggle" action of
// a colour filter box changes the list, not only the tick.
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Acts as an assistive tool outside the program: it finds the accessibility bus, starts the
// program on a data folder with three tasks, walks the tree of objects by name and triggers one of
// their actions. An AccessibleRef, a bus service plus an object path, is the address handed from
// helper to helper. Requests to the program go through call() on bus_, which initTestCase must
// connect first. Failed replies come back as empty values, so the test polls until the expected
// object or row count turns up.
struct AccessibleRef {
    QString service;
    QDBusObjectPath path;
};
Q_DECLARE_METATYPE(AccessibleRef)

QDBusArgument& operator<<(QDBusArgument& arg, const AccessibleRef& ref) {
    // The order, string then object path, is the wire layout of a reference, and operator>> must
    // read it the same way.
    arg.beginStructure();
    arg << ref.service << ref.path;
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, AccessibleRef& ref) {
    arg.beginStructure();
    arg >> ref.service >> ref.path;
    arg.endStructure();
    return arg;
}

class TestE2eAtspi : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void toggling_a_filter_over_atspi_filters_the_list();
    void cleanupTestCase();

  private:
    QDBusMessage call(const AccessibleRef& ref, const QString& interface, const QString& method,
                      const QVariantList& args = {});
    QVariant property(const AccessibleRef& ref, const QString& interface, const QString& name);
    QList<AccessibleRef> children(const AccessibleRef& ref);
    // The first object below `from` whose accessible name is `name`.
    std::optional<AccessibleRef> find(const AccessibleRef& from, const QString& name,
                                      int depth = 0);
    std::optional<AccessibleRef> halvedon_root();
    int rows(const AccessibleRef& table);

    // Holds no connection until initTestCase assigns one; the type has no default constructor, so
    // a name that was never opened stands in.
    QDBusConnection bus_{QStringLiteral("none")};
    // Declared before program_ and so destroyed after it: the folder outlives the process that
    // uses it.
    QTemporaryDir dir_;
    QProcess program_;
};

namespace {

const char* const atspi_accessible = "org.a11y.atspi.Accessible";

} // namespace

void TestE2eAtspi::initTestCase() {
    // Replies can be turned into these types only once they are registered; GetChildren returns a
    // list, which needs a registration besides that of its element.
    qDBusRegisterMetaType<AccessibleRef>();
    qDBusRegisterMetaType<QList<AccessibleRef>>();
    // The accessibility bus is separate from the session bus, which only tells its address.
    const QDBusReply<QString> address =
        QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
            QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
    if (!address.isValid())
        QSKIP(qPrintable("no accessibility bus (at-spi2-core): " + address.error().message()));
    bus_ = QDBusConnection::connectToBus(address.value(), QStringLiteral("a11y"));
    QVERIFY(bus_.isConnected());

    QVERIFY(dir_.isValid());
    QFile tasks(dir_.filePath("tasks.hvdt"));
    QVERIFY(tasks.open(QIODevice::WriteOnly));
    // Two tasks far from due, whatever the date, and one done.
    tasks.write("~^~^~^~water plants~-~-~-~20990401,,,0,0,0,0,0,0,27,,,,,,\r\n"
                "~^~^~^~pay rent~-~-~-~20990306,,,0,0,0,0,0,0,1,,,,,,\r\n"
                "~^~^~^~book flights~-~-~-~20200303,,,10,2,1,1,1,3,0,,,,,,\r\n");
    // Closing flushes the buffered bytes, so the program finds the whole file when it starts.
    tasks.close();
    QFile ini(dir_.filePath("hvd.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Misc]\r\ntask_mode=1\r\n");
    ini.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Makes Qt expose its objects on the bus even when no assistive tool is announced on the
    // desktop.
    env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program_.setProcessEnvironment(env);
    program_.setProcessChannelMode(QProcess::ForwardedChannels);
    program_.start(QStringLiteral(HALVEDON_BINARY), {QStringLiteral("--data-dir"), dir_.path()});
    QVERIFY(program_.waitForStarted());
}

void TestE2eAtspi::cleanupTestCase() {
    QDBusConnection::disconnectFromBus(QStringLiteral("a11y"));
    // The program may have ended already or never have been started, for instance after a skip in
    // initTestCase.
    if (program_.state() != QProcess::NotRunning) {
        program_.terminate();
        if (!program_.waitForFinished(5000))
            program_.kill();
    }
}

// Plain calls: a QDBusInterface would introspect every object it meets.
QDBusMessage TestE2eAtspi::call(const AccessibleRef& ref, const QString& interface,
                                const QString& method, const QVariantList& args) {
    QDBusMessage message =
        QDBusMessage::createMethodCall(ref.service, ref.path.path(), interface, method);
    message.setArguments(args);
    // Blocks until the reply or a timeout; an error comes back as a message, which the callers
    // detect with isValid().
    return bus_.call(message);
}

QVariant TestE2eAtspi::property(const AccessibleRef& ref, const QString& interface,
                                const QString& name) {
    const QDBusReply<QDBusVariant> reply =
        call(ref, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
             {interface, name});
    // Get wraps the value in a D-Bus variant, unwrapped here. A failure gives an invalid QVariant,
    // which reads as "" or 0 unless the caller checks it, as rows() does.
    return reply.isValid() ? reply.value().variant() : QVariant();
}

QList<AccessibleRef> TestE2eAtspi::children(const AccessibleRef& ref) {
    const QDBusReply<QList<AccessibleRef>> reply =
        call(ref, QString::fromLatin1(atspi_accessible), QStringLiteral("GetChildren"));
    return reply.isValid() ? reply.value() : QList<AccessibleRef>();
}

// Depth-first, testing `from` itself before its children, so the first match in child order wins.
std::optional<AccessibleRef> TestE2eAtspi::find(const AccessibleRef& from, const QString& name,
                                                int depth) {
    if (property(from, QString::fromLatin1(atspi_accessible), QStringLiteral("Name")).toString() ==
        name)
        return from;
    // Bounds the walk: objects at depth 15 still have their name compared, but their children are
    // not asked for.
    if (depth > 14)
        return std::nullopt;
    for (const AccessibleRef& child : children(from))
        if (auto found = find(child, name, depth + 1))
            return found;
    return std::nullopt;
}

// The program's application object, once it has registered on the bus.
std::optional<AccessibleRef> TestE2eAtspi::halvedon_root() {
    const AccessibleRef registry{QStringLiteral("org.a11y.atspi.Registry"),
                                 QDBusObjectPath("/org/a11y/atspi/accessible/root")};
    // The registry's children are the running applications; the right one is known by holding an
    // object named "Records", so nothing is found before that list exists.
    for (const AccessibleRef& app : children(registry))
        if (find(app, QStringLiteral("Records")))
            return app;
    return std::nullopt;
}

int TestE2eAtspi::rows(const AccessibleRef& table) {
    const QVariant n =
        property(table, QStringLiteral("org.a11y.atspi.Table"), QStringLiteral("NRows"));
    // -1 can't be mistaken for a real count, while 0 stays a list without rows.
    return n.isValid() ? n.toInt() : -1;
}

void TestE2eAtspi::toggling_a_filter_over_atspi_filters_the_list() {
    std::optional<AccessibleRef> app;
    // Up to 100 waits of 200 ms, so at least 20 seconds plus the time of the searches themselves.
    for (int i = 0; i < 100 && !app; ++i) {
        QTest::qWait(200);
        app = halvedon_root();
    }
    QVERIFY2(app, "the program never appeared on the accessibility bus");
    const std::optional<AccessibleRef> list = find(*app, QStringLiteral("Records"));
    QVERIFY(list);
    // All three tasks must be listed first, so that the later drop to one row can be put down to
    // the toggle.
    QTRY_COMPARE_WITH_TIMEOUT(rows(*list), 3, 5000);
    const std::optional<AccessibleRef> green =
        find(*app, QStringLiteral("Show only the green tasks"));
    QVERIFY(green);

    const int count =
        property(*green, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("NActions"))
            .toInt();
    // DoAction takes an index, so the action's position is looked up by name; with no actions
    // reported the loop is skipped and -1 fails the check below.
    int toggle = -1;
    QStringList names;
    for (int i = 0; i < count; ++i) {
        const QDBusReply<QString> name =
            call(*green, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("GetName"), {i});
        names << name.value();
        if (name.value() == QStringLiteral("Toggle"))
            toggle = i;
    }
    QVERIFY2(toggle >= 0, qPrintable(names.join(", ")));
    const QDBusReply<bool> done =
        call(*green, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("DoAction"), {toggle});
    // Shows only that a boolean reply came; the effect is checked by the row count, polled because
    // the list may change after the reply.
    QVERIFY(done.isValid());
    QTRY_COMPARE_WITH_TIMEOUT(rows(*list), 1, 5000);
}

// No GUI application is needed here, as the window belongs to the child process.
QTEST_GUILESS_MAIN(TestE2eAtspi)
#include "tst_e2e_atspi.moc"
