/*
 * Triggers the print and export actions of a complete window and inspects the files they produce.
 * A test queues file names and answers in win.dialogs, or sets its print callback, before
 * triggering the action that will ask for them. HTML is compared as text, while PDF output goes
 * through the external pdftotext program, and the tests relying on it are skipped where it is not
 * installed. The search field decides which records are listed and therefore which ones may appear
 * in the output.
 */
#include "../common/test_window.h"
#include "widget_by_name.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

// File > Print, Export as PDF and Export as HTML from the window: the records
// the list shows, written where the user chose, read back as a reader would.
class TestPrintExport : public QObject {
    Q_OBJECT
  private slots:
    void html_holds_the_listed_records();
    void pdf_text_holds_the_listed_records();
    void print_goes_to_the_chosen_printer();
    void cancelled_or_declined_writes_nothing();
};

namespace {

// Fixed, because the status text depends on it: a task due on 2020-03-02 is 3 days overdue on this
// day.
const QDate today(2020, 3, 5);
// A line starting with ~^~^~^~ opens a record and holds its keywords; the lines after it are the
// body. The first note links to the second through [[roses]], one of that note's two keywords.
const QStringList notes = {"~^~^~^~garden ideas", "see [[roses]] & www.example.org",
                           "~^~^~^~roses, red",   "prune <in> march",
                           "~^~^~^~weeds",        "pull them"};
// ~-~-~-~ divides the keywords from the options, which begin with the due date as yyyymmdd. Only
// "pay rent" has a body.
const QStringList tasks = {"~^~^~^~water plants~-~-~-~20200401,,,0,0,0,0,0,0,27,,,,,,",
                           "~^~^~^~pay rent~-~-~-~20200302,,,0,0,1,1,0,2,0,,,,,,", "landlord Smith",
                           "~^~^~^~book flights~-~-~-~20200303,,,10,2,1,1,1,3,0,,,,,,"};

// The text of a PDF as pdftotext reads it, lines joined by blanks and
// ligatures (the font's "fl") taken apart.
QString pdf_text(const QString& pdf) {
    QProcess reader;
    // The final "-" makes pdftotext write to standard output instead of a file.
    reader.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
                 {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    // A failure returns a marker text, which then shows up in the message of the check that fails.
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0)
        return QStringLiteral("<pdftotext failed>");
    // Form KC turns the single "fl" character into two letters, so "book flights" is found;
    // simplified() lets a phrase match across a line break.
    return QString::fromUtf8(reader.readAllStandardOutput())
        .normalized(QString::NormalizationForm_KC)
        .simplified();
}

} // namespace

void TestPrintExport::html_holds_the_listed_records() {
    TestWindow win(notes, tasks, Mode::Notes, today);
    // Takes group and other access away from the database, so the permission check below has
    // something to compare with.
    QFile::setPermissions(win.w.session().notes.path, QFile::ReadOwner | QFile::WriteOwner);
    widget<QLineEdit>(*win.w, "search_edit")->setText(QStringLiteral("garden"));
    const QString path = win.path(QStringLiteral("listed.html"));
    win.dialogs.file_names << path;
    widget<QAction>(*win.w, "export_html_action")->trigger();
    const QString html = QString::fromUtf8(read_bytes(path));
    QVERIFY(html.contains(QStringLiteral("<h2 id=\"record-0\">garden ideas</h2>")));
    QVERIFY(html.contains(QStringLiteral(
        "see [[roses]] &amp; <a href=\"http://www.example.org\">www.example.org</a>")));
    QVERIFY(!html.contains(QStringLiteral("weeds")));
    QCOMPARE(win.dialogs.save_suffixes, QStringList{"html"});
    // No more readable to others than the database it comes from.
    QCOMPARE(QFileInfo(path).permissions() & (QFile::ReadOther | QFile::ReadGroup),
             QFile::Permissions());
    // With every record listed, a link leads to its record in the file.
    widget<QLineEdit>(*win.w, "search_edit")->clear();
    // The same path again, so the export finds an existing file and asks before replacing it.
    win.dialogs.file_names << path;
    win.dialogs.answers << Dialogs::Answer::Yes; // replace the first export
    widget<QAction>(*win.w, "export_html_action")->trigger();
    const QString all = QString::fromUtf8(read_bytes(path));
    QVERIFY(all.contains(QStringLiteral("prune &lt;in&gt; march")));
    // Ids count the exported records from 0, so "roses, red" is record-1, and the link reaches it
    // by the one keyword "roses".
    QVERIFY(all.contains(QStringLiteral("<a href=\"#record-1\">[[roses]]</a>")));
    QVERIFY(all.contains(QStringLiteral("<h2 id=\"record-1\">roses, red</h2>")));
    QVERIFY(win.dialogs.unanswered.isEmpty());
}

void TestPrintExport::pdf_text_holds_the_listed_records() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    TestWindow win(notes, tasks, Mode::Tasks, today);
    const QString path = win.path(QStringLiteral("tasks.pdf"));
    win.dialogs.file_names << path;
    widget<QAction>(*win.w, "export_pdf_action")->trigger();
    // Checked before the text is extracted, so a file that is not a PDF is told apart from a
    // pdftotext failure.
    QVERIFY(read_bytes(path).startsWith("%PDF-"));
    const QString text = pdf_text(path);
    for (const QString& expected :
         {QStringLiteral("pay rent"), QStringLiteral("landlord Smith"),
          QStringLiteral("Complete by 2020-03-02. Red task: needs attention. 3 days overdue."),
          QStringLiteral("book flights"), QStringLiteral("Green task: completed."),
          QStringLiteral("water plants")})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in ") + text));
    // Only what the list shows.
    widget<QLineEdit>(*win.w, "search_edit")->setText(QStringLiteral("rent"));
    win.dialogs.file_names << path;
    win.dialogs.answers << Dialogs::Answer::Yes;
    widget<QAction>(*win.w, "export_pdf_action")->trigger();
    const QString listed = pdf_text(path);
    // Has to come before the negative check, which the marker text of a failed pdftotext would
    // also pass.
    QVERIFY2(listed.contains(QStringLiteral("pay rent")), qPrintable(listed));
    QVERIFY2(!listed.contains(QStringLiteral("water plants")), qPrintable(listed));
    QCOMPARE(win.dialogs.save_suffixes, QStringList({"pdf", "pdf"}));
}

void TestPrintExport::print_goes_to_the_chosen_printer() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    TestWindow win(notes, tasks, Mode::Notes, today);
    const QString path = win.path(QStringLiteral("printed.pdf"));
    // Plays the part of the print dialog: it directs the printer to a PDF file that can be read
    // back, and returning true lets printing go ahead.
    win.dialogs.print = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    };
    widget<QAction>(*win.w, "print_action")->trigger();
    const QString text = pdf_text(path);
    for (const QString& expected :
         {QStringLiteral("garden ideas"), QStringLiteral("prune <in> march"),
          QStringLiteral("weeds"), QStringLiteral("pull them")})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in ") + text));
}

void TestPrintExport::cancelled_or_declined_writes_nothing() {
    TestWindow win(notes, tasks, Mode::Notes, today);
    const QString path = win.path(QStringLiteral("kept.html"));
    write_bytes(path, "mine");
    // The empty name is a cancelled file dialog and serves the first trigger; the second gets the
    // existing path. Only that second one reaches the question about replacing, so a single No is
    // enough.
    win.dialogs.file_names << QString() << path;
    win.dialogs.answers << Dialogs::Answer::No;
    widget<QAction>(*win.w, "export_html_action")->trigger(); // cancelled
    widget<QAction>(*win.w, "export_html_action")->trigger(); // replacing declined
    // Compared after both attempts, so neither may have emptied or rewritten the file.
    QCOMPARE(read_bytes(path), QByteArray("mine"));
    bool asked = false;
    // The assignment yields true and the negation returns false, so the callback notes that it was
    // called and cancels in one expression.
    win.dialogs.print = [&](QPrinter&) { return !(asked = true); };
    widget<QAction>(*win.w, "print_action")->trigger();
    // Without this, the check for no PDF files would also pass if the action never got as far as
    // the dialog.
    QVERIFY(asked);
    QCOMPARE(QDir(win.dir.path()).entryList({"*.pdf"}), QStringList());
    QVERIFY(win.dialogs.unanswered.isEmpty());
}

QTEST_MAIN(TestPrintExport)
#include "tst_print_export.moc"
