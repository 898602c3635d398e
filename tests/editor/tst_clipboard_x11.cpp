// The plain-text paste on the real X11 clipboard: another process owns the
// clipboard, this one pastes, and a third reads back what the clipboard offers.
#include "clipboard_peer_data.h"
#include "editor/plain_paste.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

namespace {

// Runs the peer to its end while this process keeps answering clipboard
// requests (it may own the clipboard).
QStringList run_dump() {
    QProcess peer;
    peer.start(QStringLiteral(HALVEDON_CLIPBOARD_PEER), {QStringLiteral("dump")});
    QElapsedTimer clock;
    clock.start();
    while (!peer.waitForFinished(5) && clock.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (peer.state() != QProcess::NotRunning || peer.exitCode() != 0)
        return {QStringLiteral("dump failed: ") +
                QString::fromLocal8Bit(peer.readAllStandardError())};
    return QString::fromUtf8(peer.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// The time the clipboard changed hands is the owner's, never the same twice.
QStringList without_ownership_time(QStringList dump) {
    for (QString& line : dump)
        if (line.startsWith(QLatin1String("TIMESTAMP\t")))
            line = QStringLiteral("TIMESTAMP");
    return dump;
}

} // namespace

class TestClipboardX11 : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void paste_from_another_process_data();
    void paste_from_another_process();

  private:
    QTemporaryDir temp_;
    ClipboardFormatNames names_;
};

void TestClipboardX11::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    qputenv("TEMP", QFile::encodeName(temp_.path()));
}

void TestClipboardX11::paste_from_another_process_data() {
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("pasted");
    QTest::addRow("html, plain and custom")
        << "text" << QStringLiteral("one Bold and more, Grüße three");
    QTest::addRow("no text") << "no-text" << QStringLiteral("one two three");
}

void TestClipboardX11::paste_from_another_process() {
    QFETCH(QString, set);
    QFETCH(QString, pasted);
    QProcess owner;
    owner.start(QStringLiteral(HALVEDON_CLIPBOARD_PEER), {QStringLiteral("own"), set});
    QVERIFY(owner.waitForReadyRead(20000));
    const auto stop_owner = qScopeGuard([&owner] {
        owner.kill();
        owner.waitForFinished();
    });
    QCOMPARE(owner.readLine().trimmed(), QByteArray("ready"));

    // What a reader sees before: each format the owner set, with its bytes,
    // among whatever the platform derives from them.
    const QStringList before = run_dump();
    for (const auto& [format, bytes] : peer_clipboard_formats(set))
        QVERIFY2(before.contains(format + u'\t' + QString::fromLatin1(bytes.toHex())),
                 qPrintable(format));

    QTextEdit editor;
    editor.setAcceptRichText(true);
    editor.setPlainText(QStringLiteral("one two three"));
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(4);
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
    QCOMPARE(paste_plain_text(editor, *QApplication::clipboard(), names_), QString());
    QCOMPARE(editor.toPlainText(), pasted);

    // The same reader sees the same formats with the same bytes in the same
    // order, now served by this process; the offered target list included.
    const QStringList after = run_dump();
    QCOMPARE(without_ownership_time(after), without_ownership_time(before));
    QVERIFY(!QFile::exists(temp_.filePath("hvd.tmp")));
}

QTEST_MAIN(TestClipboardX11)
#include "tst_clipboard_x11.moc"
