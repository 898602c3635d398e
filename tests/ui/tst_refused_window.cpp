/*
 * Hands the window a PNG header, a plain letter, named pipes, a link to /dev/zero and a 2 GB
 * sparse file, then checks the dialogs it showed and the bytes left on disk. The Open and Import
 * tests use TestWindow, which starts from good notes and tasks; the start-up tests use Folder,
 * where the files must be in place before start(). A test fills the dialogs' file names and
 * answers first, triggers the action, and then reads the list of shown texts, which keeps growing
 * through the whole test.
 */
#include "../common/special_files.h"
#include "test_window.h"
#include "widget_by_name.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

// The window meets files that are no database at Open, Import and start-up:
// it never hangs, asks before opening what does not look like a database,
// and writes such a file only when the user changes a record.

namespace {

const QDate today(2020, 3, 5);
const QStringList notes{"~^~^~^~alpha", "a1"};
const QStringList tasks{"~^~^~^~pay~-~-~-~20200315,,,0,0,0,0,0,0,10,,,,,,", "t"};
// The length is given because the data holds zero bytes, where a plain C string would end: 8 + 4 +
// 4 = 16 bytes.
const QByteArray picture("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
// Begins with the quote that closes the path, so a test puts only an opening quote and the path in
// front.
const QString question_end = "\" does not look like a Halvedon database. Open it anyway?";

// A data folder whose files the test lays out before the window starts.
struct Folder {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    RecordingDesktop desktop;
    // Declared last, so it is destroyed first, while the folder, dialogs and desktop it was
    // started with still exist.
    StartedWindow w;
    QString path(const QString& name) const { return dir.filePath(name); }
    void start() {
        w = start_form(dir.path(), dialogs, today, QSize(1280, 1024), &desktop);
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
};

} // namespace

class TestRefusedWindow : public QObject {
    Q_OBJECT
  private slots:
    void open_asks_and_writes_only_after_a_change();
    void open_refuses_a_pipe_a_device_and_a_huge_file_data();
    void open_refuses_a_pipe_a_device_and_a_huge_file();
    void import_asks_too();
    void start_up_reports_and_never_writes();
    void settings_pipe_neither_hangs_nor_is_written();
};

void TestRefusedWindow::open_asks_and_writes_only_after_a_change() {
    TestWindow win(notes, tasks, Mode::Tasks, today);
    const QString path = win.path("photo.png");
    write_bytes(path, picture);
    const QString question = "\"" + path + question_end;

    win.dialogs.file_names = {path};
    win.dialogs.answers = {Dialogs::Answer::No};
    widget<QAction>(*win.w, "open_action")->trigger();
    QCOMPARE(win.dialogs.shown, QStringList{question});
    QCOMPARE(win.w.session().tasks.path, win.path("tasks.hvdt"));
    QCOMPARE(win.row_keys(), QStringList{"pay"});

    // Both lists are filled afresh for the second round, while `shown` keeps the first question,
    // hence two below.
    win.dialogs.file_names = {path};
    win.dialogs.answers = {Dialogs::Answer::Yes};
    widget<QAction>(*win.w, "open_action")->trigger();
    QCOMPARE(win.dialogs.shown, (QStringList{question, question}));
    QCOMPARE(win.w.session().tasks.path, path);
    QCOMPARE(win.w->windowTitle(), "Halvedon 1.03      " + path);
    QVERIFY(win.row_keys().isEmpty());
    // Switching modes and back, and the recurring pass with them, write nothing.
    widget<QToolButton>(*win.w, "mode_button")->click();
    widget<QToolButton>(*win.w, "mode_button")->click();
    QCOMPARE(win.w.session().mode, Mode::Tasks);
    QCOMPARE(read_bytes(path), picture);

    widget<QLineEdit>(*win.w, "keywords_edit")->setText("found");
    widget<QTextEdit>(*win.w, "body_edit")->setPlainText("in a picture");
    widget<QToolButton>(*win.w, "add_button")->click();
    // The add appends: the picture's first bytes still lead the file, and the record starts on a
    // line of its own with the task separator after its keywords.
    QVERIFY(read_bytes(path).startsWith("\x89PNG\r\n"));
    QVERIFY(read_bytes(path).contains("\r\n~^~^~^~found~-~-~-~"));
    QCOMPARE(win.dialogs.shown.size(), 2);
    QVERIFY(win.dialogs.unanswered.isEmpty());
}

// Qt Test runs this before the test of the same name. `kind` chooses how the file is made, `said`
// is the text expected right after the quoted path.
void TestRefusedWindow::open_refuses_a_pipe_a_device_and_a_huge_file_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");
    QTest::addRow("fifo") << "fifo"
                          << "is a named pipe, not an ordinary file";
    QTest::addRow("link to /dev/zero") << "link to /dev/zero"
                                       << "is a device, not an ordinary file";
    // 2 << 30 is 2147483648 bytes, about 2.147 GB in powers of ten, hence 2.1.
    QTest::addRow("2 GB sparse file") << "huge"
                                      << "is too large to open: 2.1 GB";
}

void TestRefusedWindow::open_refuses_a_pipe_a_device_and_a_huge_file() {
    QFETCH(QString, kind);
    QFETCH(QString, said);
    TestWindow win(notes, tasks, Mode::Notes, today);
    const QString path = win.path("odd.hvdn");
    // qint64 matters, as 2 << 30 does not fit a 32-bit int.
    QVERIFY(kind == "huge" ? make_sparse_file(path, qint64(2) << 30) : make_special(path, kind));
    win.dialogs.file_names = {path};
    widget<QAction>(*win.w, "open_action")->trigger();
    QCOMPARE(win.dialogs.shown.size(), 1);
    QVERIFY2(win.dialogs.shown[0].startsWith("\"" + path + "\" " + said),
             qPrintable(win.dialogs.shown[0]));
    QCOMPARE(win.w.session().notes.path, win.path("notes.hvdn"));
    QCOMPARE(win.row_keys(), QStringList{"alpha"});
    // The refused path is not remembered in the settings either.
    QCOMPARE(win.stored("Path", "hvdn_path"), QStringLiteral("<none>"));
}

void TestRefusedWindow::import_asks_too() {
    TestWindow win(notes, tasks, Mode::Notes, today);
    const QString path = win.path("letter.txt");
    write_bytes(path, "Dear diary\r\n");
    const QString question = "\"" + path + question_end;

    win.dialogs.file_names = {path};
    win.dialogs.answers = {Dialogs::Answer::No};
    widget<QAction>(*win.w, "import_action")->trigger();
    QCOMPARE(win.dialogs.shown, QStringList{question});
    QCOMPARE(win.notes(), crlf(notes));

    win.dialogs.file_names = {path};
    win.dialogs.answers = {Dialogs::Answer::Yes};
    widget<QAction>(*win.w, "import_action")->trigger();
    QCOMPARE(win.dialogs.shown, (QStringList{question, question}));
    // The letter has no record marker, so the notes gain just an empty line and its text after
    // "a1".
    QCOMPARE(win.notes(), crlf(notes + QStringList{"", "Dear diary"}));
}

// A picture at the notes path, a pipe at the tasks path: the window comes up,
// tells both, and leaves both alone through adds and the close.
void TestRefusedWindow::start_up_reports_and_never_writes() {
    Folder f;
    write_bytes(f.path("hvd.ini"), "[Misc]\r\ntask_mode=0\r\n");
    write_bytes(f.path("notes.hvdn"), picture);
    QVERIFY(make_fifo(f.path("tasks.hvdt")));
    f.start();
    // No answers are scripted, since start-up reports and does not ask. The notes are reported
    // before the tasks.
    QTRY_COMPARE(f.dialogs.shown.size(), 2);
    QVERIFY2(f.dialogs.shown[0].startsWith("\"" + f.path("notes.hvdn") +
                                           "\" does not look like a Halvedon database"),
             qPrintable(f.dialogs.shown[0]));
    QVERIFY2(f.dialogs.shown[1].startsWith("\"" + f.path("tasks.hvdt") + "\" is a named pipe"),
             qPrintable(f.dialogs.shown[1]));

    widget<QLineEdit>(*f.w, "keywords_edit")->setText("new");
    widget<QToolButton>(*f.w, "add_button")->click();
    QCOMPARE(f.dialogs.shown.size(), 3); // the add is refused with a message
    widget<QToolButton>(*f.w, "mode_button")->click();
    f.w->close();
    QCOMPARE(read_bytes(f.path("notes.hvdn")), picture);
    // A pipe is checked by its type, since reading it would wait for a writer; isFile() would turn
    // true if an ordinary file had replaced it.
    QVERIFY(!QFileInfo(f.path("tasks.hvdt")).isFile());
    QVERIFY(!QDir(f.path("Backup")).exists() || QDir(f.path("Backup")).isEmpty());
}

void TestRefusedWindow::settings_pipe_neither_hangs_nor_is_written() {
    Folder f;
    // Opening a pipe to read blocks until something opens it to write, so a plain read of the
    // settings would hang here.
    QVERIFY(make_fifo(f.path("hvd.ini")));
    write_bytes(f.path("notes.hvdn"), crlf(notes));
    f.start();
    // One message only: the missing tasks file brings none.
    QTRY_COMPARE(f.dialogs.shown.size(), 1);
    QVERIFY2(f.dialogs.shown[0].startsWith("\"" + f.path("hvd.ini") + "\" is a named pipe"),
             qPrintable(f.dialogs.shown[0]));
    QCOMPARE(f.w.session().notes.path, f.path("notes.hvdn"));
    f.w->close();
    QVERIFY(!QFileInfo(f.path("hvd.ini")).isFile());
    QCOMPARE(read_bytes(f.path("notes.hvdn")), crlf(notes));
}

QTEST_MAIN(TestRefusedWindow)
#include "tst_refused_window.moc"
