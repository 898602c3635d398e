// The trash from the window: Delete and Save keep the old record, Edit ->
// Undo delete and Service -> Recently deleted and changed bring it back, and
// a trash that cannot be written is asked about.
#include "../common/scoped_mount.h"
#include "../common/test_window.h"
#include "store/db_file.h"
#include "ui/task_panel.h"
#include "ui/trash_dialog.h"
#include "widget_by_name.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

// The day the window is given as today, and so the date expected in the "Deleted" stamps and in
// the trash list.
const QDate today(2024, 3, 10);
// beta stands in the middle and has two body lines: a restore that appends it is seen as a move to
// the end, and a lost line break would show.
const QStringList notes_db{"~^~^~^~alpha", "a1", "", "~^~^~^~beta", "b1", "b2", "",
                           "~^~^~^~gamma", "g1"};
// Kept apart from the list because undo_delete compares this whole line, options included, with
// what comes back.
const QString task_t0 = "~^~^~^~t0~-~-~-~20240320,,,2,1,0,0,0,0,10,,,,,,";
const QStringList tasks_db{"~^~^~^~t1~-~-~-~20240301,,,0,0,1,3,0,0,0,,,,,,", "x", task_t0, "d1"};

struct Window : TestWindow {
    explicit Window(Mode mode = Mode::Notes) : TestWindow(notes_db, tasks_db, mode, today) {}
    void open(const QString& keys) {
        const QList<int> rows = rows_of(keys);
        // In a helper QVERIFY returns from the helper alone: the test is marked as failed but its
        // next lines still run.
        QVERIFY(!rows.isEmpty());
        w->open_row(rows[0]);
    }
    // One answer for each question the click will ask. The default covers the delete question; a
    // second one is needed when the trash cannot be written.
    void del(const QString& keys, QList<Dialogs::Answer> answers = {Dialogs::Answer::Yes}) {
        open(keys);
        dialogs.answers << answers;
        widget<QToolButton>(*w, "delete_button")->click();
    }
    // Follows the mode on show at the moment of the call, not the mode the window was opened with.
    QString trash() const {
        return path(w.session().mode == Mode::Tasks ? "Backup/trash_tasks.hvdt"
                                                    : "Backup/trash_notes.hvdn");
    }
    QByteArray db() const { return w.session().mode == Mode::Tasks ? tasks() : notes(); }
    void activate() {
        // Shortcuts work only in the active window, so tests that send keys call this first.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }
};

// Runs `act` on the trash dialog once it is up.
void on_trash_dialog(const std::function<void(TrashDialog&)>& act) {
    // Must be called before the action that opens the dialog. That action does not return while
    // the dialog is up, and the timer fires inside the dialog's own event loop. act is copied,
    // since the caller's argument may be gone by then.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<TrashDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        act(*dialog);
        // Without this a dialog that act left open would keep the triggering call from ever
        // returning. Restore may have closed it already.
        if (dialog->isVisible())
            dialog->reject();
    });
}

// The row must exist with an item in each column, since item() gives null for an empty cell.
QStringList cells(const QTableWidget* list, int row) {
    QStringList out;
    for (int c = 0; c < list->columnCount(); ++c)
        out << list->item(row, c)->text();
    return out;
}

} // namespace

class TestTrashWindow : public QObject {
    Q_OBJECT
  private slots:
    void undo_delete_data();
    void undo_delete();
    void undo_delete_when_the_keywords_are_taken();
    void ctrl_shift_z_in_the_body_redoes_typing();
    void old_version_restored_from_the_list();
    void list_opened_with_shift_held_has_the_newest_chosen();
    void trash_that_cannot_be_written_data();
    void trash_that_cannot_be_written();
    void declined_save_at_close_keeps_the_window();
    void trash_opens_as_a_database();
    void nothing_to_undo();
    void old_entries_drop_at_start();
};

void TestTrashWindow::undo_delete_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("record");
    QTest::addColumn<QString>("how");
    const QStringList beta{"~^~^~^~beta", "b1", "b2"};
    // The same note through three ways in, so that a failure points to the menu or to one of the
    // keys. The task row adds the options line.
    QTest::addRow("note, menu") << Mode::Notes << "beta" << beta << "menu";
    QTest::addRow("note, Ctrl+Shift+Z") << Mode::Notes << "beta" << beta << "ctrl+shift+z";
    QTest::addRow("note, Ctrl+Z in the list") << Mode::Notes << "beta" << beta << "ctrl+z";
    QTest::addRow("task, options kept")
        << Mode::Tasks << "t0" << QStringList{task_t0, "d1"} << "menu";
}

void TestTrashWindow::undo_delete() {
    QFETCH(Mode, mode);
    QFETCH(QString, keys);
    QFETCH(QStringList, record);
    QFETCH(QString, how);
    Window win(mode);
    win.del(keys);
    QVERIFY(!win.db().contains(crlf(record)));
    // Only the body is looked for as one block: in the trash a "Deleted" line stands between the
    // keywords and the body, so the record as a whole would not match.
    QVERIFY(read_bytes(win.trash()).contains(crlf(record.mid(1))));
    if (how == "menu") {
        widget<QAction>(*win.w, "undo_delete_action")->trigger();
    } else {
        win.activate();
        // With the focus in the list both key combinations mean undo of a delete; in the body
        // editor they belong to typing.
        widget<QTableView>(*win.w, "result_list")->setFocus();
        const auto modifiers =
            how == "ctrl+z" ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier;
        QTest::keyClick(widget<QTableView>(*win.w, "result_list"), Qt::Key_Z, modifiers);
    }
    // The delete question is still the only one shown: the undo itself asks and reports nothing.
    QCOMPARE(win.dialogs.shown,
             QStringList{"Delete the " + QString(mode == Mode::Tasks ? "task" : "note") + " \"" +
                         keys + "\" ?"});
    // A restored record goes to the end, not to its old place: alpha, beta, gamma becomes alpha,
    // gamma, beta.
    QVERIFY2(win.db().endsWith(crlf(record)), win.db().constData());
    QCOMPARE(widget<QLineEdit>(*win.w, "keywords_edit")->text(), keys);
    QCOMPARE(win.rows_of(keys).size(), 1);
    // Back in the database, so out of the trash: a second undo has nothing.
    QVERIFY(!read_bytes(win.trash()).contains(record[0].toUtf8()));
    widget<QAction>(*win.w, "undo_delete_action")->trigger();
    QCOMPARE(win.dialogs.shown.size(), 2);
    QVERIFY(win.dialogs.shown[1].contains(win.trash()));
}

void TestTrashWindow::undo_delete_when_the_keywords_are_taken() {
    Window win;
    win.del("alpha");
    // A new record takes the freed keywords while the old alpha is still in the trash.
    widget<QLineEdit>(*win.w, "keywords_edit")->setText("alpha");
    widget<QTextEdit>(*win.w, "body_edit")->setPlainText("new alpha");
    widget<QToolButton>(*win.w, "add_button")->click();
    widget<QAction>(*win.w, "undo_delete_action")->trigger();
    // The restored record gets a plus sign and the new one is left alone, so the file holds alpha
    // with "new alpha" and, at its end, alpha+ with "a1".
    QCOMPARE(widget<QLineEdit>(*win.w, "keywords_edit")->text(), QString("alpha+"));
    QCOMPARE(widget<QTextEdit>(*win.w, "body_edit")->toPlainText(), QString("a1"));
    QVERIFY(win.notes().contains(crlf({"~^~^~^~alpha", "new alpha"})));
    QVERIFY(win.notes().endsWith(crlf({"~^~^~^~alpha+", "a1"})));
}

// In the body editor the keys keep their usual meaning: redo of typing.
void TestTrashWindow::ctrl_shift_z_in_the_body_redoes_typing() {
    Window win;
    win.del("alpha");
    win.activate();
    QTextEdit* body = widget<QTextEdit>(*win.w, "body_edit");
    body->setFocus();
    body->moveCursor(QTextCursor::End);
    // After the delete the editor may show another record, so the text is compared with what was
    // there and not with a fixed value.
    const QString before = body->toPlainText();
    QTest::keyClicks(body, "x");
    QTest::keyClick(body, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(body->toPlainText(), before);
    QTest::keyClick(body, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(body->toPlainText(), before + "x");
    // Neither key combination brought the deleted note back, so both stayed with the editor.
    QVERIFY(!win.notes().contains("alpha"));
}

// A body replaced and saved: the list shows the old version, newest first,
// and restores it beside the new one.
void TestTrashWindow::old_version_restored_from_the_list() {
    Window win;
    // Deleted before beta is saved, so gamma is the older entry and belongs in the second row.
    win.del("gamma");
    win.open("beta");
    widget<QTextEdit>(*win.w, "body_edit")->setPlainText("pasted over");
    widget<QToolButton>(*win.w, "save_button")->click();
    QVERIFY(win.notes().contains(crlf({"~^~^~^~beta", "pasted over"})));
    // Filled while the dialog is up and compared after it has closed: the widgets are out of reach
    // by then, and a failed check cannot leave the dialog open.
    QStringList first_row, second_row;
    QString preview;
    on_trash_dialog([&](TrashDialog& d) {
        first_row = cells(widget<QTableWidget>(d, "ListTrash"), 0);
        second_row = cells(widget<QTableWidget>(d, "ListTrash"), 1);
        // No row is picked by the test, so this also shows that the first one is chosen on
        // opening. The preview leaves out the stamp line.
        preview = widget<QPlainTextEdit>(d, "MemoPreview")->toPlainText();
        widget<QPushButton>(d, "ButtonRestore")->click();
    });
    widget<QAction>(*win.w, "trash_action")->trigger();
    QCOMPARE(first_row.value(0), QString("beta"));
    QCOMPARE(first_row.value(2), QString("replaced"));
    // The test fixes the day but not the time of day, so only the date is compared.
    QVERIFY2(first_row.value(1).startsWith("2024-03-10 "), qPrintable(first_row.value(1)));
    QCOMPARE(second_row.value(0), QString("gamma"));
    QCOMPARE(second_row.value(2), QString("deleted"));
    QCOMPARE(preview, QString("b1\nb2"));
    QVERIFY2(win.notes().endsWith(crlf({"~^~^~^~beta+", "b1", "b2"})), win.notes().constData());
    QCOMPARE(widget<QLineEdit>(*win.w, "keywords_edit")->text(), QString("beta+"));
    // Two entries went in and the restored one came out, which leaves gamma.
    QCOMPARE(read_trash_entries(load_db_file(win.trash(), {}).lines).size(), 1);
}

// The dialog may be opened by keys with Shift still down: the newest entry
// is chosen all the same, and Restore brings it back.
void TestTrashWindow::list_opened_with_shift_held_has_the_newest_chosen() {
    Window win;
    win.del("gamma");
    win.activate();
    // Pressed without a release, so that Shift still counts as held when the dialog opens.
    QTest::keyPress(widget<QTableView>(*win.w, "result_list"), Qt::Key_Shift, Qt::ShiftModifier);
    // Stays false if the dialog never comes up, and the check after the release then fails.
    bool restore_on = false;
    on_trash_dialog([&](TrashDialog& d) {
        restore_on = widget<QPushButton>(d, "ButtonRestore")->isEnabled();
        widget<QPushButton>(d, "ButtonRestore")->click();
    });
    widget<QAction>(*win.w, "trash_action")->trigger();
    // The held key is known to the whole application, so it is released before any check can end
    // the test early.
    QTest::keyRelease(widget<QTableView>(*win.w, "result_list"), Qt::Key_Shift, Qt::ShiftModifier);
    QVERIFY(restore_on);
    QVERIFY(win.notes().endsWith(crlf({"~^~^~^~gamma", "g1"})));
}

void TestTrashWindow::trash_that_cannot_be_written_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("go_on");
    QTest::addRow("delete, No") << "delete" << false;
    QTest::addRow("delete, Yes") << "delete" << true;
    QTest::addRow("save, No") << "save" << false;
    QTest::addRow("save, Yes") << "save" << true;
}

// The backup folder on a read-only file system: the user is told and asked;
// No leaves the database as it was, Yes goes ahead without the trash.
void TestTrashWindow::trash_that_cannot_be_written() {
    QFETCH(QString, command);
    QFETCH(bool, go_on);
    // Declared before the window, so it is destroyed after it and the link target outlives the
    // window. Where no such file system can be had, the test is skipped with the reason.
    ScopedTmpfs backup(64 * 1024, ScopedTmpfs::Access::ReadOnly);
    if (!backup.available())
        QSKIP(qPrintable(backup.reason()));
    Window win;
    // QFile::link does not replace an existing name, so a real backup folder has to go before the
    // link takes its place.
    QVERIFY(QDir(win.path("Backup")).removeRecursively());
    QVERIFY(QFile::link(backup.path(), win.path("Backup")));
    const QByteArray before = win.notes();
    const Dialogs::Answer answer = go_on ? Dialogs::Answer::Yes : Dialogs::Answer::No;
    if (command == "delete") {
        // The first answer is for the delete question, the second for going on without the trash.
        // A save asks only the second.
        win.del("beta", {Dialogs::Answer::Yes, answer});
    } else {
        win.open("beta");
        widget<QTextEdit>(*win.w, "body_edit")->setPlainText("pasted over");
        win.dialogs.answers << answer;
        widget<QToolButton>(*win.w, "save_button")->click();
    }
    QCOMPARE(win.dialogs.unanswered, QStringList());
    QVERIFY(!win.dialogs.shown.isEmpty());
    // The last message, because a delete shows its own question before this one.
    const QString told = win.dialogs.shown.last();
    QVERIFY2(told.contains(win.trash()) && told.contains("Read-only file system"),
             qPrintable(told));
    if (!go_on) {
        QCOMPARE(win.notes(), before);
        QCOMPARE(win.rows_of("beta").size(), 1);
        // After a declined save the typed text is still in the editor and counts as modified; a
        // declined delete had changed nothing.
        QCOMPARE(win.modified(), command == "save");
    } else if (command == "delete") {
        QVERIFY(!win.notes().contains("beta"));
    } else {
        QVERIFY(win.notes().contains(crlf({"~^~^~^~beta", "pasted over"})));
    }
    // Holds for all four rows: even with Yes no trash file appears.
    QVERIFY(!QFile::exists(win.trash()));
}

// The user asked for the save at close, then called it off: the window stays.
void TestTrashWindow::declined_save_at_close_keeps_the_window() {
    ScopedTmpfs backup(64 * 1024, ScopedTmpfs::Access::ReadOnly);
    if (!backup.available())
        QSKIP(qPrintable(backup.reason()));
    Window win;
    QVERIFY(QDir(win.path("Backup")).removeRecursively());
    QVERIFY(QFile::link(backup.path(), win.path("Backup")));
    const QByteArray before = win.notes();
    win.open("beta");
    widget<QTextEdit>(*win.w, "body_edit")->setPlainText("pasted over");
    // Yes asks for the save at close; No then refuses to save without the trash, which calls off
    // the close as well.
    win.dialogs.answers << Dialogs::Answer::Yes << Dialogs::Answer::No;
    QVERIFY(!win.w->close());
    QVERIFY(win.w->isVisible());
    QCOMPARE(widget<QTextEdit>(*win.w, "body_edit")->toPlainText(), QString("pasted over"));
    QCOMPARE(win.notes(), before);
}

void TestTrashWindow::trash_opens_as_a_database() {
    Window win;
    win.del("alpha");
    win.del("beta");
    // The path is read now, while the window still shows the notes, and waits as the answer to the
    // file dialog.
    win.dialogs.file_names << win.trash();
    widget<QAction>(*win.w, "open_action")->trigger();
    QCOMPARE(win.w.session().notes.path, win.trash());
    QStringList keys = win.row_keys();
    // Sorted because the test is about which records are there, not about the order the list puts
    // them in.
    keys.sort();
    QCOMPARE(keys, (QStringList{"alpha", "beta"}));
    win.open("beta");
    // The stamp is an ordinary first line of the body, so an entry reads like any other record;
    // the old text follows on lines of its own.
    QVERIFY2(
        widget<QTextEdit>(*win.w, "body_edit")->toPlainText().startsWith("Deleted 2024-03-10 "),
        qPrintable(widget<QTextEdit>(*win.w, "body_edit")->toPlainText()));
    QVERIFY(widget<QTextEdit>(*win.w, "body_edit")->toPlainText().endsWith("\nb1\nb2"));
}

void TestTrashWindow::nothing_to_undo() {
    Window win;
    widget<QAction>(*win.w, "undo_delete_action")->trigger();
    widget<QAction>(*win.w, "trash_action")->trigger();
    // One message for each command, and both must name the trash file that was looked into.
    QCOMPARE(win.dialogs.shown.size(), 2);
    for (const QString& told : win.dialogs.shown)
        QVERIFY2(told.contains(win.trash()), qPrintable(told));
    QVERIFY(win.notes().startsWith(crlf(notes_db)));
}

// What the limits drop goes at start; here the newest entry alone stays.
void TestTrashWindow::old_entries_drop_at_start() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("Backup"));
    // Written before the start because the limits have to be in place when the window opens; for
    // the same reason this test does not use Window.
    write_bytes(dir.filePath("hvd.ini"), "[Misc]\r\ntrash_entries=1\r\ntrash_days=30\r\n");
    QStringList trash;
    // Oldest first, three lines an entry. All three are older than the 30 days allowed, the newest
    // being stamped 2024-01-25.
    for (int age : {90, 60, 45})
        trash << "~^~^~^~aged " + QString::number(age)
              << "Deleted " + today.addDays(-age).toString("yyyy-MM-dd") + " 08:00"
              << "body";
    write_bytes(dir.filePath("Backup/trash_notes.hvdn"), crlf(trash));
    ScriptedDialogs dialogs;
    auto w = start_form(dir.path(), dialogs, today, QSize(1280, 1024));
    QCoreApplication::processEvents();
    // mid(6) skips the entries aged 90 and 60. The one aged 45 is past the day limit too and still
    // stays, so the newest entry is spared by age.
    QCOMPARE(read_bytes(dir.filePath("Backup/trash_notes.hvdn")), crlf(trash.mid(6)));
    QCOMPARE(dialogs.shown, QStringList());
}

QTEST_MAIN(TestTrashWindow)
#include "tst_trash_window.moc"
