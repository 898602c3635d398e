/*
 * Checks which notifications a window sends for tasks whose colour depends on the date, and that
 * the choice in Options stops and restarts them. initTestCase puts the fake server on the bus;
 * each test then clears the recorded calls, opens a window on a fixed date, calls install_at_hand
 * and lets the event loop run until the calls arrive. The server and the configuration folder are
 * shared by the tests, while each has its own window and stored settings.
 */
#include "test_window.h"
#include "ui/at_hand.h"
#include "ui/options_dialog.h"
#include "widget_by_name.h"

#include <QCheckBox>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QLineEdit>
#include <QtTest>

// Reminders against a real session bus (the test runs under
// dbus-run-session) and a notification server of the test's own, which
// records what it is sent and can say a notification was clicked.
class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
  public:
    struct Call {
        QString app, summary, body;
        QStringList actions;
        QVariantMap hints;
    };
    QList<Call> calls;

  public slots:
    // Exported as a D-Bus method, so its parameter types must match the calls sent. The returned
    // id is the new list size: the first call after a clear gets 1.
    uint Notify(const QString& app, uint, const QString&, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int) {
        calls.append({app, summary, body, actions, hints});
        return uint(calls.size());
    }
    QStringList GetCapabilities() { return {"actions", "body"}; }
};

class TestRemindersBus : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void tells_each_colour_once_across_starts_and_a_click_shows_the_task();
    void the_option_turns_reminders_off_and_on();

  private:
    // QDBusConnection has no default constructor; this one is not connected until initTestCase
    // replaces it.
    QDBusConnection server_{QStringLiteral("unset")};
    FakeNotifications fake_;
    QTemporaryDir config_;
};

namespace {

// `yellow` and `red` are days before the due date: with 5 and 3, a task due on the 14th is yellow
// on the 10th (4 left) and red on the 11th (3 left).
QString task(const QString& keys, const QString& due, int yellow, int red) {
    return QStringLiteral("~^~^~^~%1~-~-~-~%2,,,%3,%4,0,0,0,0,0,,,,,,")
        .arg(keys, due)
        .arg(yellow)
        .arg(red);
}

// On 10 March 2026: red, yellow, yellow turning red on the 11th, white.
const QStringList tasks{task("pay rent", "20260312", 5, 2), "bank 42",
                        task("renew passport", "20260320", 15, 3),
                        task("call mum", "20260314", 5, 3), task("dentist", "20260401", 3, 1)};

QStringList summaries(const QList<FakeNotifications::Call>& calls) {
    QStringList out;
    for (const auto& c : calls)
        out << c.summary;
    return out;
}

} // namespace

void TestRemindersBus::initTestCase() {
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        QSKIP("needs a session bus: run under dbus-run-session");
    // The autostart entry goes nowhere near the real configuration.
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    // A connection of the server's own, apart from the one sessionBus() shares in the process.
    server_ = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "fake-notifications");
    QVERIFY(server_.isConnected());
    // The object goes up before the name is claimed, so whoever finds the name finds the object
    // too. Claiming fails if another server owns the name.
    QVERIFY(server_.registerObject("/org/freedesktop/Notifications", &fake_,
                                   QDBusConnection::ExportAllSlots));
    QVERIFY(server_.registerService("org.freedesktop.Notifications"));
}

void TestRemindersBus::tells_each_colour_once_across_starts_and_a_click_shows_the_task() {
    fake_.calls.clear();
    TestWindow t({"~^~^~^~a note"}, tasks, Mode::Notes, QDate(2026, 3, 10));
    install_at_hand(*t.w, t.session(), {});
    QTRY_COMPARE(fake_.calls.size(), 3);
    QCOMPARE(summaries(fake_.calls),
             (QStringList{"Task turned red: pay rent", "Task turned yellow: renew passport",
                          "Task turned yellow: call mum"}));
    // Good only until the list next grows, as an append may move its elements.
    const FakeNotifications::Call& red = fake_.calls[0];
    QCOMPARE(red.app, "Halvedon");
    QCOMPARE(red.body, "Red task: needs attention. Due 2026-03-12, 2 days left.");
    QCOMPARE(red.actions, (QStringList{"default", "Show"}));
    QCOMPARE(red.hints.value("urgency").toInt(), 2);
    QCOMPARE(fake_.calls[1].hints.value("urgency").toInt(), 1);
    // Each entry is a level, 2 for red or 1 for yellow, joined to the keywords. The next start
    // needs this to tell only what is new.
    QCOMPARE(t.stored("Reminders", "reminded"), R"("1call mum","2pay rent","1renew passport")");

    // A click on the red one shows it, in tasks mode.
    QDBusMessage click = QDBusMessage::createSignal(
        "/org/freedesktop/Notifications", "org.freedesktop.Notifications", "ActionInvoked");
    // 1 is the id Notify returned for the red task, the first call.
    click << uint(1) << QString("default");
    QVERIFY(server_.send(click));
    QTRY_COMPARE(t.w.session().mode, Mode::Tasks);
    QTRY_COMPARE(widget<QLineEdit>(*t.w, "keywords_edit")->text(), "pay rent");

    // The same day again, in a new start: nothing new to tell.
    t.w->close();
    t.w = start_form(t.dir.path(), t.dialogs, QDate(2026, 3, 10), QSize(1280, 1024));
    install_at_hand(*t.w, t.session(), {});
    // Silence gives nothing to wait for, and a QTRY would pass at once, so a fixed time is allowed
    // for a stray call.
    QTest::qWait(300);
    QCOMPARE(fake_.calls.size(), 3);
    // The next day "call mum" turns red: only that is told.
    t.w->close();
    t.w = start_form(t.dir.path(), t.dialogs, QDate(2026, 3, 11), QSize(1280, 1024));
    install_at_hand(*t.w, t.session(), {});
    QTRY_COMPARE(fake_.calls.size(), 4);
    QCOMPARE(fake_.calls[3].summary, "Task turned red: call mum");
    QTest::qWait(300);
    QCOMPARE(fake_.calls.size(), 4);
}

void TestRemindersBus::the_option_turns_reminders_off_and_on() {
    fake_.calls.clear();
    TestWindow t({"~^~^~^~a note"}, tasks, Mode::Tasks, QDate(2026, 3, 10));
    AtHand* at_hand = install_at_hand(*t.w, t.session(), {"/usr/bin/halvedon", {}});
    // Turned off with no wait after install_at_hand, before a reminder has gone out.
    at_hand->apply({false, false, false});
    QTest::qWait(300);
    QVERIFY(fake_.calls.isEmpty());
    QCOMPARE(t.stored("Misc", "reminders"), "0");
    OptionsDialog* options = t.w->options_dialog();
    options->show();
    QVERIFY(!widget<QCheckBox>(*options, "reminders_box")->isChecked());
    widget<QCheckBox>(*options, "reminders_box")->setChecked(true);
    QCOMPARE(t.stored("Misc", "reminders"), "1");
    // Nothing had been told while the option was off, so ticking it sends all three.
    QTRY_COMPARE(fake_.calls.size(), 3);
    // Start at login: the entry is written, and removed again.
    const QString entry = config_.filePath("autostart/halvedon.desktop");
    widget<QCheckBox>(*options, "autostart_box")->setChecked(true);
    QVERIFY(read_bytes(entry).contains("\nExec=/usr/bin/halvedon\n"));
    widget<QCheckBox>(*options, "autostart_box")->setChecked(false);
    QVERIFY(!QFileInfo::exists(entry));
    QCOMPARE(t.stored("Misc", "autostart"), "0");
}

QTEST_MAIN(TestRemindersBus)
#include "tst_reminders_bus.moc"
