#include "../common/test_window.h"
#include "store/db_stamp.h"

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
    std::unique_ptr<TForm1> w;
    explicit SecondWindow(const TestWindow& first) {
        w = start_form(first.dir.path(), dialogs, today, QSize(1280, 1024), &desktop);
    }
};

void add(TForm1& w, const QString& keys) {
    w.EditHeadLinesFull->setText(keys);
    w.RichEditArticle->setPlainText(keys + " body");
    w.SpeedButtonAdd->click();
}

void open(TestWindow& win, const QString& keys) {
    const QList<int> rows = win.rows_of(keys);
    QVERIFY(!rows.isEmpty());
    win.w->select_ListViewHeadLinesRating_by_LV_ind(rows[0]);
}

} // namespace

class TestDiskChanges : public QObject {
    Q_OBJECT
  private slots:
    void changed_file_is_merged_data();
    void changed_file_is_merged();
    void file_that_cannot_be_merged_asks_data();
    void file_that_cannot_be_merged_asks();
};

namespace {

// Runs `command` in the first copy of the program.
void run(TestWindow& first, const QString& command) {
    if (command == "add") {
        add(*first.w, "from first");
    } else if (command == "save") {
        open(first, "beta");
        first.w->RichEditArticle->setPlainText("b changed");
        first.w->SpeedButtonSaveArt->click();
    } else if (command == "import") {
        write_bytes(first.path("other.hvdn"), "~^~^~^~imported\r\n");
        first.dialogs.file_names = {first.path("other.hvdn")};
        first.w->MenuImportClick();
    } else {
        open(first, "gamma");
        first.dialogs.answers.prepend(Dialogs::Answer::Yes);
        first.w->SpeedButtonDel->click();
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
    TestWindow first(three_notes, {}, 0, today);
    SecondWindow second(first);
    add(*second.w, "from second");
    QVERIFY(second.dialogs.shown.isEmpty());

    run(first, command);
    QVERIFY2(first.dialogs.shown.filter("another program").isEmpty(),
             qPrintable(first.dialogs.shown.join('|')));
    QCOMPARE(first.notes().contains(mine), command != "delete");
    QVERIFY(first.notes().contains("~^~^~^~from second\r\nfrom second body"));
    QVERIFY(crlf(first.w->ws.SFdb_notes).startsWith(first.notes()));
    QCOMPARE(first.rows_of("from second").size(), 1);
    QVERIFY(!first.w->ws.notes_unwritten);
    QVERIFY2(first.w->statusBar()->currentMessage().contains("1 record(s) from the other copy"),
             qPrintable(first.w->statusBar()->currentMessage()));
    // The second copy's next write merges the first one's change in turn.
    add(*second.w, "second again");
    QCOMPARE(read_bytes(second.w->ws.notes_path).contains(mine), command != "delete");
    QVERIFY(read_bytes(second.w->ws.notes_path).contains("~^~^~^~from second"));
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
    TestWindow first(three_notes, {}, 0, today);
    const QByteArray foreign = "not a database any more\r\n";
    write_bytes(first.path("notes.hvdn"), foreign);
    const QString question = changed_on_disk_question(first.w->ws.notes_path);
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
