#include "../common/test_window.h"
#include "app/instance_message.h"
#include "app/quick_capture.h"
#include "store/db_stamp.h"
#include "ui/sync_controller.h"
#include "widget_by_name.h"

#include <QAction>
#include <QDir>
#include <QRegularExpression>

#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <memory>

namespace {

const QDate today(2024, 3, 10);

const QStringList three_notes{"~^~^~^~alpha", "a1", "", "~^~^~^~beta", "b1", "",
                              "~^~^~^~gamma", "g1"};

// A second copy of the program on the first one's data folder.
struct SecondWindow {
    ScriptedDialogs dialogs;
    RecordingDesktop desktop;
    StartedWindow w;
    explicit SecondWindow(const TestWindow& first) {
        w = start_form(first.dir.path(), dialogs, today, QSize(1280, 1024), &desktop);
    }
};

void add(MainWindow& w, const QString& keys) {
    widget<QLineEdit>(w, "keywords_edit")->setText(keys);
    widget<QTextEdit>(w, "body_edit")->setPlainText(keys + " body");
    widget<QToolButton>(w, "add_button")->click();
}

void open(TestWindow& win, const QString& keys) {
    const QList<int> rows = win.rows_of(keys);
    QVERIFY(!rows.isEmpty());
    win.w->open_row(rows[0]);
}

} // namespace

class TestDiskChanges : public QObject {
    Q_OBJECT
  private slots:
    void changed_file_is_merged_data();
    void changed_file_is_merged();
    void file_that_cannot_be_merged_asks_data();
    void file_that_cannot_be_merged_asks();
    void emptied_file_is_not_merged_by_a_capture();
    void save_over_a_cut_file_asks_data();
    void save_over_a_cut_file_asks();
    void unwritten_list_is_not_written_over_an_emptied_file();
    void merge_that_deletes_many_asks_data();
    void merge_that_deletes_many_asks();
};

namespace {

QStringList numbered_notes(int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("~^~^~^~record %1").arg(i) << QStringLiteral("body of %1").arg(i)
              << "";
    return lines;
}

int records_in(const LineStore& lines) {
    return int(lines.toStringList().filter(QRegularExpression("^~\\^~\\^~\\^~")).size());
}

QStringList copies_beside(const TestWindow& win, const QString& kind) {
    return QDir(win.dir.path()).entryList({"notes.hvdn." + kind + "-*"}, QDir::Files);
}

} // namespace

// The window holds twelve records; another program empties the file. A
// capture through the window merges nothing over it and says so.
void TestDiskChanges::emptied_file_is_not_merged_by_a_capture() {
    TestWindow win(numbered_notes(12), {}, Mode::Notes, today);
    write_bytes(win.path("notes.hvdn"), "");
    const InstanceReply reply =
        win.w->answer_instance_request({instance_command::add_note, "new one", "new body"});
    QCOMPARE(reply.exit_code, capture_exit::file_problem);
    QVERIFY2(reply.err.contains("empt") && reply.err.contains("Nothing was added"),
             qPrintable(reply.err));
    QCOMPARE(read_bytes(win.path("notes.hvdn")), QByteArray());
    QCOMPARE(records_in(win.w.session().notes.lines()), 12);
    QVERIFY(!win.w.session().notes.lines().contains("~^~^~^~new one"));
}

void TestDiskChanges::save_over_a_cut_file_asks_data() {
    QTest::addColumn<bool>("replace");
    QTest::addRow("yes: ours written, the cut version kept") << true;
    QTest::addRow("no: the file stays, ours unwritten") << false;
}

// An edit not yet saved; the file is cut in the middle of a line; Save. No
// record is lost and no cut body is stored without a question.
void TestDiskChanges::save_over_a_cut_file_asks() {
    QFETCH(bool, replace);
    TestWindow win(numbered_notes(10), {}, Mode::Notes, today);
    open(win, "record 4");
    widget<QTextEdit>(*win.w, "body_edit")->setPlainText("body of 4 with an edit");
    const QByteArray whole = win.notes();
    const QByteArray cut = whole.left(whole.size() / 2);
    QVERIFY(!cut.endsWith('\n'));
    QVERIFY(QFile::resize(win.path("notes.hvdn"), cut.size()));
    win.dialogs.answers = {replace ? Dialogs::Answer::Yes : Dialogs::Answer::No};
    widget<QToolButton>(*win.w, "save_button")->click();

    QVERIFY2(win.dialogs.shown.filter("first part").size() == 1,
             qPrintable(win.dialogs.shown.join('|')));
    QCOMPARE(win.dialogs.unanswered, QStringList());
    QCOMPARE(records_in(win.w.session().notes.lines()), 10);
    QVERIFY(win.w.session().notes.lines().contains("body of 4 with an edit"));
    if (replace) {
        QCOMPARE(win.notes(), crlf(win.w.session().notes.lines()).left(win.notes().size()));
        QCOMPARE(records_in(LineStore::from_bytes(win.notes(), "")), 10);
        QVERIFY(win.notes().contains("body of 4 with an edit\r\n"));
        const QStringList kept = copies_beside(win, "cut");
        QCOMPARE(kept.size(), 1);
        QCOMPARE(read_bytes(win.path(kept[0])), cut);
        QVERIFY(!win.w.session().notes.unwritten());
    } else {
        QCOMPARE(win.notes(), cut);
        QVERIFY(win.w.session().notes.unwritten());
        QVERIFY(widget<QToolButton>(*win.w, "save_button")->isEnabled());
    }
}

// A write that did not happen leaves the list unwritten; then another
// program empties the file. The window looks again, keeps its list and
// writes nothing by itself.
void TestDiskChanges::unwritten_list_is_not_written_over_an_emptied_file() {
    TestWindow win(numbered_notes(12), {}, Mode::Notes, today);
    // The file turns into a folder: the add cannot be written.
    QVERIFY(QFile::remove(win.path("notes.hvdn")));
    QVERIFY(QDir(win.dir.path()).mkdir("notes.hvdn"));
    add(*win.w, "added here");
    QVERIFY(win.w.session().notes.unwritten());
    QVERIFY(QDir(win.path("notes.hvdn")).removeRecursively());
    write_bytes(win.path("notes.hvdn"), "");
    win.dialogs.shown.clear();
    win.dialogs.unanswered.clear();

    QTRY_VERIFY_WITH_TIMEOUT(win.w->statusBar()->currentMessage().contains("emptied"), 10000);
    QTest::qWait(2 * SyncController::disk_settle_ms);
    QCOMPARE(read_bytes(win.path("notes.hvdn")), QByteArray());
    QCOMPARE(records_in(win.w.session().notes.lines()), 13);
    QVERIFY(win.w.session().notes.unwritten());
    QCOMPARE(win.dialogs.unanswered, QStringList());
    QVERIFY(win.dialogs.shown.isEmpty());
}

void TestDiskChanges::merge_that_deletes_many_asks_data() {
    QTest::addColumn<bool>("merge");
    QTest::addRow("yes") << true;
    QTest::addRow("no") << false;
}

// Another program leaves two of ten records: merging would delete seven of
// ours (the eighth was changed here). Save asks first, and both versions stay on disk as copies.
void TestDiskChanges::merge_that_deletes_many_asks() {
    QFETCH(bool, merge);
    TestWindow win(numbered_notes(10), {}, Mode::Notes, today);
    open(win, "record 4");
    widget<QTextEdit>(*win.w, "body_edit")->setPlainText("body of 4 with an edit");
    const QByteArray theirs = crlf(numbered_notes(10).mid(4 * 3, 2 * 3));
    write_bytes(win.path("notes.hvdn"), theirs);
    win.dialogs.answers = {merge ? Dialogs::Answer::Yes : Dialogs::Answer::No};
    widget<QToolButton>(*win.w, "save_button")->click();

    const QStringList asked = win.dialogs.shown.filter("would delete");
    QVERIFY2(asked.size() == 1 && asked[0].contains("7 of your 10"),
             qPrintable(win.dialogs.shown.join('|')));
    QCOMPARE(copies_beside(win, "theirs").size(), 1);
    QCOMPARE(read_bytes(win.path(copies_beside(win, "theirs")[0])), theirs);
    QCOMPARE(copies_beside(win, "mine").size(), 1);
    const QByteArray mine = read_bytes(win.path(copies_beside(win, "mine")[0]));
    QCOMPARE(records_in(LineStore::from_bytes(mine, "")), 10);
    QVERIFY(mine.contains("body of 4 with an edit"));
    if (merge) {
        // Record 4 was changed here: it stays; the others deleted there go.
        QCOMPARE(records_in(LineStore::from_bytes(win.notes(), "")), 3);
        QVERIFY(win.notes().contains("body of 4 with an edit"));
        QVERIFY(!win.w.session().notes.unwritten());
    } else {
        QCOMPARE(win.notes(), theirs);
        QCOMPARE(records_in(win.w.session().notes.lines()), 10);
        QVERIFY(win.w.session().notes.unwritten());
    }
}

namespace {

// Runs `command` in the first copy of the program.
void run(TestWindow& first, const QString& command) {
    if (command == "add") {
        add(*first.w, "from first");
    } else if (command == "save") {
        open(first, "beta");
        widget<QTextEdit>(*first.w, "body_edit")->setPlainText("b changed");
        widget<QToolButton>(*first.w, "save_button")->click();
    } else if (command == "import") {
        write_bytes(first.path("other.hvdn"), "~^~^~^~imported\r\n");
        first.dialogs.file_names = {first.path("other.hvdn")};
        widget<QAction>(*first.w, "import_action")->trigger();
    } else {
        open(first, "gamma");
        first.dialogs.answers.prepend(Dialogs::Answer::Yes);
        widget<QToolButton>(*first.w, "delete_button")->click();
    }
}

} // namespace

void TestDiskChanges::changed_file_is_merged_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("mine"); // in the file exactly when the first copy's change is
    QTest::addRow("add") << "add" << QByteArray("~^~^~^~from first");
    QTest::addRow("save") << "save" << QByteArray("b changed");
    QTest::addRow("delete") << "delete" << QByteArray("gamma");
    QTest::addRow("import") << "import" << QByteArray("~^~^~^~imported");
}

// The first copy's write finds the file the second copy wrote: without a
// question, the file then holds both changes, the window lists them, and
// one line says what came from the other copy.
void TestDiskChanges::changed_file_is_merged() {
    QFETCH(QString, command);
    QFETCH(QByteArray, mine);
    TestWindow first(three_notes, {}, Mode::Notes, today);
    SecondWindow second(first);
    add(*second.w, "from second");
    QVERIFY(second.dialogs.shown.isEmpty());

    run(first, command);
    QVERIFY2(first.dialogs.shown.filter("another program").isEmpty(),
             qPrintable(first.dialogs.shown.join('|')));
    QCOMPARE(first.notes().contains(mine), command != "delete");
    QVERIFY(first.notes().contains("~^~^~^~from second\r\nfrom second body"));
    QVERIFY(crlf(first.w.session().notes.lines()).startsWith(first.notes()));
    QCOMPARE(first.rows_of("from second").size(), 1);
    QVERIFY(!first.w.session().notes.unwritten());
    QVERIFY2(first.w->statusBar()->currentMessage().contains("1 record from the other copy"),
             qPrintable(first.w->statusBar()->currentMessage()));
    // The second copy's next write merges the first one's change in turn.
    add(*second.w, "second again");
    QCOMPARE(read_bytes(second.w.session().notes.path).contains(mine), command != "delete");
    QVERIFY(read_bytes(second.w.session().notes.path).contains("~^~^~^~from second"));
}

void TestDiskChanges::file_that_cannot_be_merged_asks_data() {
    QTest::addColumn<bool>("overwrite");
    QTest::addRow("yes") << true;
    QTest::addRow("no") << false;
}

// A file that is no database now cannot be merged: the question of old, and
// nothing is written until it is answered.
void TestDiskChanges::file_that_cannot_be_merged_asks() {
    QFETCH(bool, overwrite);
    TestWindow first(three_notes, {}, Mode::Notes, today);
    const QByteArray foreign = "not a database any more\r\n";
    write_bytes(first.path("notes.hvdn"), foreign);
    const QString question = changed_on_disk_question(first.w.session().notes.path);
    QByteArray on_disk_while_asked;
    first.dialogs.on_show = [&](const QString& text) {
        if (text == question)
            on_disk_while_asked = first.notes();
    };
    first.dialogs.answers = {overwrite ? Dialogs::Answer::Yes : Dialogs::Answer::No};
    add(*first.w, "from first");
    QVERIFY2(first.dialogs.shown.contains(question), qPrintable(first.dialogs.shown.join('|')));
    QCOMPARE(on_disk_while_asked, foreign);
    QCOMPARE(first.notes().contains("~^~^~^~from first"), overwrite);
    QCOMPARE(first.notes().contains("~^~^~^~beta"), overwrite);
}

QTEST_MAIN(TestDiskChanges)
#include "tst_disk_changes.moc"
