#include "../common/test_files.h"
#include "../common/xvfb_run.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The real program under a virtual X server, driven by the keyboard: a link
// between records followed with Enter and left again with Alt+Left, then the
// listed records exported as a PDF whose text pdftotext reads back.
class TestE2eLinksPdf : public QObject {
    Q_OBJECT
  private slots:
    void link_followed_and_back_then_pdf();
};

void TestE2eLinksPdf::link_followed_and_back_then_pdf() {
    SKIP_WITHOUT_TOOLS("xvfb-run", "xdotool", "pdftotext");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath("notes.hvdn"));
    QVERIFY(file.open(QIODevice::WriteOnly) &&
            file.write("~^~^~^~garden ideas\r\nsee [[roses]] soon\r\n"
                       "~^~^~^~roses\r\nred ones\r\n"
                       "~^~^~^~weeds\r\npull them\r\n") > 0);
    file.close();
    // Search "garden", Tab on to its body, the cursor inside the link, Enter:
    // "roses" is on show, and a typed X saved there. Alt+Left: back in the
    // garden body where the cursor was, a typed Y saved there. Then File >
    // Export as PDF, its file dialog answered by typing the path.
    const QString script = QStringLiteral(
        "bin=$1; data=$2; pdf=$3; log=$4; "
        "main() { xdotool search --onlyvisible --name 'Halvedon 1.03 ' | head -n 1; }; "
        "saver() { xdotool search --onlyvisible --name 'Export as PDF' | head -n 1; }; "
        "wait_for() { for i in $(seq 200); do v=$($1); [ -n \"$v\" ] && return 0; sleep 0.1; "
        "done; return 1; }; "
        "holds() { for i in $(seq 50); do grep -q -F \"$1\" \"$data/notes.hvdn\" && return 0; "
        "sleep 0.1; done; return 1; }; "
        "\"$bin\" --data-dir \"$data\" & p=$!; "
        "wait_for main || { kill $p; exit 3; }; w=$v; sleep 0.5; "
        "xdotool windowfocus --sync \"$w\" key ctrl+f type garden; sleep 0.3; "
        "xdotool key Down Tab Tab; sleep 0.3; "
        "xdotool key ctrl+Home Right Right Right Right Right Right Return; sleep 0.5; "
        "xdotool type X; xdotool key ctrl+s; "
        "holds 'Xred ones' && echo followed >> \"$log\"; "
        "xdotool key alt+Left; sleep 0.5; xdotool type Y; xdotool key ctrl+s; "
        "holds 'see [[Yroses]] soon' && echo back >> \"$log\"; "
        "xdotool key ctrl+f type w; sleep 0.3; "
        "xdotool key alt+f d; wait_for saver || { kill $p; exit 4; }; sleep 0.5; "
        "xdotool windowfocus --sync \"$v\" type \"$pdf\"; xdotool key Return; "
        // The name's completion list may take the first Return.
        "for i in 1 2 3; do sleep 1; [ -n \"$(saver)\" ] && xdotool key Return; done; "
        "for i in $(seq 100); do [ -s \"$pdf\" ] && break; sleep 0.1; done; "
        "[ -s \"$pdf\" ] && echo exported >> \"$log\"; "
        "kill $p; wait $p; exit 0");
    const QString log = dir.filePath("log");
    const QString pdf = dir.filePath("listed.pdf");
    QProcess run;
    start_script_under_xvfb(run, script, {QStringLiteral(HALVEDON_BINARY), dir.path(), pdf, log});
    QVERIFY(run.waitForFinished(90000));
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(read_bytes(log)).split(u'\n', Qt::SkipEmptyParts),
             (QStringList{"followed", "back", "exported"}));
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"),
                 {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    QVERIFY(reader.waitForFinished(30000));
    const QString text = QString::fromUtf8(reader.readAllStandardOutput())
                             .normalized(QString::NormalizationForm_KC)
                             .simplified();
    // Only what the list shows for "w": the weeds.
    QVERIFY2(text.contains(QStringLiteral("weeds pull them")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("garden")), qPrintable(text));
}

QTEST_GUILESS_MAIN(TestE2eLinksPdf)
#include "tst_e2e_links_pdf.moc"
