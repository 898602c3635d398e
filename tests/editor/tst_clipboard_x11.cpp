// The plain-text paste on the real X11 clipboard: another process owns the
// clipboard, Halvedon's window pastes in a process of its own, and a third
// reads back who owns the clipboard and what it offers, while Halvedon runs
// and after it has quit.
#include "clipboard_peer_data.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

namespace {

// The owner, then each format the clipboard offers with its bytes.
QStringList run_dump() {
    QProcess peer;
    peer.start(QStringLiteral(HALVEDON_CLIPBOARD_PEER), {QStringLiteral("dump")});
    if (!peer.waitForFinished(30000) || peer.exitCode() != 0)
        return {QStringLiteral("dump failed: ") +
                QString::fromLocal8Bit(peer.readAllStandardError())};
    return QString::fromUtf8(peer.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

void stop(QProcess& process) {
    process.kill();
    process.waitForFinished();
}

} // namespace

class TestClipboardX11 : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void paste_leaves_the_clipboard_to_its_owner_data();
    void paste_leaves_the_clipboard_to_its_owner();
};

void TestClipboardX11::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void TestClipboardX11::paste_leaves_the_clipboard_to_its_owner_data() {
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("pasted");
    const QString rich = QStringLiteral("one Bold and more, Grüße three");
    for (const char* route : {"button", "popup", "ctrl+v", "shift+insert"})
        QTest::addRow("html, plain and custom by %s", route) << "text" << route << rich;
    QTest::addRow("no text") << "no-text"
                             << "ctrl+v" << QStringLiteral("one two three");
    QTest::addRow("odd bytes") << "odd-bytes"
                               << "ctrl+v" << QStringLiteral("one odd three");
}

void TestClipboardX11::paste_leaves_the_clipboard_to_its_owner() {
    QFETCH(QString, set);
    QFETCH(QString, route);
    QFETCH(QString, pasted);
    QProcess owner;
    owner.start(QStringLiteral(HALVEDON_CLIPBOARD_PEER), {QStringLiteral("own"), set});
    const auto stop_owner = qScopeGuard([&owner] { stop(owner); });
    QVERIFY(owner.waitForReadyRead(20000));
    QCOMPARE(owner.readLine().trimmed(), QByteArray("ready"));

    // Before: the owner's window, and each format the owner set with its
    // bytes among whatever the platform derives from them.
    const QStringList before = run_dump();
    QVERIFY2(before.value(0).startsWith(QLatin1String("OWNER\t")) &&
                 before.value(0) != QLatin1String("OWNER\t0"),
             qPrintable(before.value(0)));
    for (const auto& [format, bytes] : peer_clipboard_formats(set))
        QVERIFY2(before.contains(format + u'\t' + QString::fromLatin1(bytes.toHex())),
                 qPrintable(format));

    QProcess halvedon;
    halvedon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    halvedon.start(QStringLiteral(HALVEDON_CLIPBOARD_PASTER), {route});
    const auto stop_halvedon = qScopeGuard([&halvedon] { stop(halvedon); });
    QVERIFY(halvedon.waitForReadyRead(30000));
    const QByteArray answer = halvedon.readLine().trimmed();
    QCOMPARE(QString::fromUtf8(QByteArray::fromHex(answer.mid(answer.indexOf('\t') + 1))), pasted);

    // The same owner, the same formats, the same bytes, in the same order:
    // while Halvedon runs and once it has quit.
    QCOMPARE(run_dump(), before);
    halvedon.write("quit\n");
    QVERIFY(halvedon.waitForFinished(20000));
    QCOMPARE(halvedon.exitCode(), 0);
    QCOMPARE(run_dump(), before);
}

QTEST_MAIN(TestClipboardX11)
#include "tst_clipboard_x11.moc"
