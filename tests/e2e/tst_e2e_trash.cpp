#include "../common/test_files.h"
#include "../common/xvfb_run.h"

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

void TestE2eTrash::deleted_note_comes_back_after_a_restart() {
    SKIP_WITHOUT_TOOLS("xvfb-run", "xdotool");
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
    start_script_under_xvfb(
        run, script,
        {QStringLiteral(HALVEDON_BINARY), dir.path(), QStringLiteral(WM_CLOSE_BINARY), log});
    QVERIFY(run.waitForFinished(90000));
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(read_bytes(log)).split(u'\n', Qt::SkipEmptyParts),
             (QStringList{"deleted", "restored"}));

    // Whichever note was on show went to the trash, then back to the end.
    const QByteArray after_delete = read_bytes(dir.filePath("after-delete"));
    QVERIFY2(after_delete == first || after_delete == second, after_delete.constData());
    const QByteArray deleted = after_delete == first ? second : first;
    const QByteArray notes = read_bytes(dir.filePath("notes.hvdn"));
    QVERIFY2(notes.startsWith(after_delete) && notes.endsWith(deleted), notes.constData());
    // Back in the database, so no longer in the trash.
    const QByteArray trash = read_bytes(dir.filePath("Backup/trash_notes.hvdn"));
    QVERIFY2(trash.isEmpty(), trash.constData());
}

QTEST_GUILESS_MAIN(TestE2eTrash)
#include "tst_e2e_trash.moc"
