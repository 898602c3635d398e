#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The real program under a virtual X server: a note deleted in one run is
// brought back with Ctrl+Shift+Z in the next.
class TestE2eTrash : public QObject {
    Q_OBJECT
  private slots:
    void deleted_note_comes_back_after_a_restart();
};

namespace {

QByteArray read_all(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

} // namespace

void TestE2eTrash::deleted_note_comes_back_after_a_restart() {
    for (const char* tool : {"xvfb-run", "xdotool"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QLatin1String(tool))));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray first = "~^~^~^~first note\r\nbody one\r\n";
    const QByteArray second = "~^~^~^~second note\r\nbody two\r\n";
    QFile file(dir.filePath("notes.hvdn"));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(first + second) > 0);
    file.close();
    // One run: start, press keys in the window, close it by a window
    // manager's close request (sent again now and then lost under load).
    const QString script = QStringLiteral(
        "bin=$1; data=$2; wm_close=$3; log=$4; "
        "box() { xdotool search --onlyvisible --name '^Halvedon 1.03$' | head -n 1; }; "
        "main() { xdotool search --onlyvisible --name 'Halvedon 1.03 ' | head -n 1; }; "
        "wait_for() { for i in $(seq 200); do v=$($1); [ -n \"$v\" ] && return 0; sleep 0.1; "
        "done; return 1; }; "
        "headers() { grep -c -F '~^~^~^~' \"$data/notes.hvdn\"; }; "
        "run() { \"$bin\" --data-dir \"$data\" & p=$!; "
        "wait_for main || { kill $p; exit 3; }; w=$v; sleep 0.5; "
        "$1 || { kill $p; exit 4; }; "
        "for i in 1 2 3 4 5 6 7 8 9 10; do kill -0 $p 2>/dev/null || break; "
        "\"$wm_close\" \"$w\"; sleep 1; done; "
        "kill -0 $p 2>/dev/null && { kill $p; exit 5; }; wait $p; }; "
        "delete() { xdotool windowfocus --sync \"$w\" key alt+d; wait_for box || return 1; "
        "xdotool windowfocus --sync \"$v\" key y; "
        "for i in $(seq 50); do [ \"$(headers)\" = 1 ] && echo deleted >> \"$log\" && "
        "return 0; sleep 0.1; done; return 1; }; "
        "undo() { xdotool windowfocus --sync \"$w\" key ctrl+shift+z; "
        "for i in $(seq 50); do [ \"$(headers)\" = 2 ] && echo restored >> \"$log\" && "
        "return 0; sleep 0.1; done; return 1; }; "
        "run delete && cp \"$data/notes.hvdn\" \"$data/after-delete\" && run undo");
    const QString log = dir.filePath("log");
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    run.setProcessEnvironment(env);
    run.start(QStringLiteral("xvfb-run"),
              {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1920x1080x24"),
               QStringLiteral("sh"), QStringLiteral("-c"), script, QStringLiteral("sh"),
               QStringLiteral(HALVEDON_BINARY), dir.path(), QStringLiteral(WM_CLOSE_BINARY), log});
    QVERIFY(run.waitForFinished(90000));
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(read_all(log)).split(u'\n', Qt::SkipEmptyParts),
             (QStringList{"deleted", "restored"}));

    // Whichever note was on show went to the trash, then back to the end.
    const QByteArray after_delete = read_all(dir.filePath("after-delete"));
    QVERIFY2(after_delete == first || after_delete == second, after_delete.constData());
    const QByteArray deleted = after_delete == first ? second : first;
    const QByteArray notes = read_all(dir.filePath("notes.hvdn"));
    QVERIFY2(notes.startsWith(after_delete) && notes.endsWith(deleted), notes.constData());
    // Back in the database, so no longer in the trash.
    const QByteArray trash = read_all(dir.filePath("Backup/trash_notes.hvdn"));
    QVERIFY2(trash.isEmpty(), trash.constData());
}

QTEST_GUILESS_MAIN(TestE2eTrash)
#include "tst_e2e_trash.moc"
