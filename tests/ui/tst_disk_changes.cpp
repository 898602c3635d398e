#include "../common/test_window.h"
#include "store/db_stamp.h"

#include <QLineEdit>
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
    void changed_file_asks_data();
    void changed_file_asks();
};

void TestDiskChanges::changed_file_asks_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<QByteArray>("mine"); // in the file exactly when the first copy's change is
    for (const bool overwrite : {true, false}) {
        const char* answer = overwrite ? "yes" : "no";
        QTest::addRow("add, %s", answer) << "add" << overwrite << QByteArray("~^~^~^~from first");
        QTest::addRow("save, %s", answer) << "save" << overwrite << QByteArray("b changed");
        QTest::addRow("delete, %s", answer) << "delete" << overwrite << QByteArray("gamma");
        QTest::addRow("import, %s", answer)
            << "import" << overwrite << QByteArray("~^~^~^~imported");
    }
}

// The first copy's write finds the file the second copy wrote: nothing is
// written until the user answers; Yes puts the first copy's list over it, No
// shows the file as the second copy left it, opened at row 0, and drops the
// first copy's change.
void TestDiskChanges::changed_file_asks() {
    QFETCH(QString, command);
    QFETCH(bool, overwrite);
    QFETCH(QByteArray, mine);
    TestWindow first(three_notes, {}, 0, today);
    SecondWindow second(first);
    add(*second.w, "from second");
    QVERIFY(second.dialogs.shown.isEmpty());
    const QByteArray theirs = first.notes();
    QVERIFY(theirs.contains("~^~^~^~from second"));

    const QString question = changed_on_disk_question(first.w->ws.notes_path);
    QByteArray on_disk_while_asked;
    first.dialogs.on_show = [&](const QString& text) {
        if (text == question)
            on_disk_while_asked = first.notes();
    };
    const Dialogs::Answer answer = overwrite ? Dialogs::Answer::Yes : Dialogs::Answer::No;
    if (command == "add") {
        first.dialogs.answers = {answer};
        add(*first.w, "from first");
    } else if (command == "save") {
        open(first, "beta");
        first.w->RichEditArticle->setPlainText("b changed");
        first.dialogs.answers = {answer};
        first.w->SpeedButtonSaveArt->click();
    } else if (command == "import") {
        write_bytes(first.path("other.hvdn"), "~^~^~^~imported\r\n");
        first.dialogs.file_names = {first.path("other.hvdn")};
        first.dialogs.answers = {answer};
        first.w->MenuImportClick();
    } else {
        open(first, "gamma");
        first.dialogs.answers = {Dialogs::Answer::Yes, answer};
        first.w->SpeedButtonDel->click();
    }
    QVERIFY2(first.dialogs.unanswered.isEmpty(), qPrintable(first.dialogs.unanswered.join('|')));
    QVERIFY2(first.dialogs.shown.contains(question), qPrintable(first.dialogs.shown.join('|')));
    QCOMPARE(on_disk_while_asked, theirs);

    const bool mine_in_file = first.notes().contains(mine) != (command == "delete");
    QCOMPARE(mine_in_file, overwrite);
    QCOMPARE(first.notes().contains("from second"), !overwrite);
    if (!overwrite) {
        QCOMPARE(first.notes(), theirs);
        QVERIFY(crlf(first.w->ws.SFdb_notes).startsWith(theirs)); // the change is dropped
        QVERIFY(first.rows_of("from second").size() == 1);
        QCOMPARE(first.w->ws.cur_lv_ind, 0);
        QCOMPARE(first.w->EditHeadLinesFull->text(), first.row_keys().value(0));
        QVERIFY(!first.modified());
    }
}

QTEST_MAIN(TestDiskChanges)
#include "tst_disk_changes.moc"
