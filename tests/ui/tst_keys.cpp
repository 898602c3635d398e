/*
 * Sends keys to a started window and checks the focus, the session state, the controls or the
 * saved file that follow. init writes a small notes file and removes the settings, but leaves
 * starting to the tests, so that one of them can add a tasks file first. start waits for the
 * window to become active, because shortcuts do not fire otherwise. Effects that may arrive a
 * little after the key are awaited with the QTRY macros.
 */
#include "../common/test_window.h"
#include "ui/main_window.h"
#include "ui/task_panel.h"
#include "widget_by_name.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

// Working without a mouse: each key reaches the command or the control the
// mouse would, and nothing else.
class TestKeys : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // One test object serves all the tests, so the folder and these dialogs outlive a single
    // window. form comes after them and is destroyed before them.
    ScriptedDialogs dialogs;
    StartedWindow form;
    Session& session() const { return form.session(); }

    MainWindow& start() {
        form = start_form(dir.path(), dialogs, QDate(2026, 3, 15), QSize(1920, 1080));
        form->activateWindow();
        // A window that stays inactive gives only a warning here; the test goes on, and its own
        // checks decide.
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("window not active; shortcuts may not fire");
        return *form;
    }
    QByteArray notes_on_disk() const {
        return read_bytes(dir.filePath(QStringLiteral("notes.hvdn")));
    }

  private slots:
    void init() {
        QVERIFY(dir.isValid());
        // A fresh object forgets the dialogs shown in the previous test, so a check that none were
        // shown speaks for the current one alone.
        dialogs = ScriptedDialogs();
        write_bytes(dir.filePath(QStringLiteral("notes.hvdn")),
                    "~^~^~^~cat food\r\nfeed twice\r\n~^~^~^~dog\r\nwalk\r\n");
        // Settings left by an earlier window would carry over, its mode for example, and
        // tool_keys_press_their_buttons expects to begin with the notes.
        QFile::remove(dir.filePath(QStringLiteral("hvd.ini")));
    }
    void cleanup() { form.reset(); }

    void ctrl_s_saves_the_record_on_show();
    void focus_keys_data();
    void focus_keys();
    void down_enters_the_list_without_opening_another_row();
    void ctrl_q_exits();
    void tool_keys_press_their_buttons();
    void menu_accelerators_are_distinct();
    void calendar_is_picked_from_the_keyboard_data();
    void calendar_is_picked_from_the_keyboard();
};

void TestKeys::ctrl_s_saves_the_record_on_show() {
    MainWindow& f = start();
    // Disabled before the typing and enabled after it, so the later change back to disabled can be
    // put down to Ctrl+S.
    QVERIFY(!widget<QAction>(f, "save_action")->isEnabled());
    widget<QTextEdit>(f, "body_edit")->setFocus();
    // Typing goes in at the cursor, so it is moved to the end first and the record's own text
    // stays whole.
    widget<QTextEdit>(f, "body_edit")->moveCursor(QTextCursor::End);
    QTest::keyClicks(widget<QTextEdit>(f, "body_edit"), QStringLiteral(" today"));
    QVERIFY(widget<QAction>(f, "save_action")->isEnabled());
    // The key is sent to the editor, not to the window, to show that the shortcut works while a
    // text field has the focus.
    QTest::keyClick(widget<QTextEdit>(f, "body_edit"), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!widget<QAction>(f, "save_action")->isEnabled());
    QVERIFY2(notes_on_disk().contains(" today"), notes_on_disk().constData());
    QVERIFY(dialogs.shown.isEmpty());
}

void TestKeys::focus_keys_data() {
    QTest::addColumn<QString>("from");
    // Keys and modifiers travel as plain int, a type the data table knows without registration,
    // and are cast back before the click.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addRow("Ctrl+F from the body") << "body" << int(Qt::Key_F) << int(Qt::ControlModifier);
    QTest::addRow("Ctrl+F from the list") << "list" << int(Qt::Key_F) << int(Qt::ControlModifier);
    QTest::addRow("Escape from the body") << "body" << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::addRow("Escape from the keywords")
        << "keywords" << int(Qt::Key_Escape) << int(Qt::NoModifier);
}

// Each of these lands in the search field with its text selected, ready to retype.
void TestKeys::focus_keys() {
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    MainWindow& f = start();
    // The two letters find "cat food". At the end the same letters must be selected and the same
    // record on show, so a key that cleared the search or opened another record would fail.
    QTest::keyClicks(widget<QLineEdit>(f, "search_edit"), QStringLiteral("ca"));
    // The casts give the branches one common type, which the conditional operator needs.
    QWidget* origin = from == u"body" ? static_cast<QWidget*>(widget<QTextEdit>(f, "body_edit"))
                      : from == u"keywords"
                          ? static_cast<QWidget*>(widget<QLineEdit>(f, "keywords_edit"))
                          : static_cast<QWidget*>(widget<QTableView>(f, "result_list"));
    origin->setFocus();
    QTRY_VERIFY(origin->hasFocus());
    QTest::keyClick(origin, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_VERIFY(widget<QLineEdit>(f, "search_edit")->hasFocus());
    QCOMPARE(widget<QLineEdit>(f, "search_edit")->selectedText(), QStringLiteral("ca"));
    QCOMPARE(widget<QLineEdit>(f, "keywords_edit")->text(), QStringLiteral("cat food"));
}

void TestKeys::down_enters_the_list_without_opening_another_row() {
    MainWindow& f = start();
    widget<QLineEdit>(f, "search_edit")->setFocus();
    QTRY_VERIFY(widget<QLineEdit>(f, "search_edit")->hasFocus());
    // Remembered because the first Down may only move the focus. The second one, sent to the list,
    // has to change the record.
    const QString on_show = widget<QLineEdit>(f, "keywords_edit")->text();
    QTest::keyClick(widget<QLineEdit>(f, "search_edit"), Qt::Key_Down);
    QTRY_VERIFY(widget<QTableView>(f, "result_list")->hasFocus());
    QCOMPARE(widget<QLineEdit>(f, "keywords_edit")->text(), on_show);
    QCOMPARE(widget<QLineEdit>(f, "search_edit")->text(), QString());
    // From there the arrows move through the rows as usual.
    QTest::keyClick(widget<QTableView>(f, "result_list"), Qt::Key_Down);
    QVERIFY(widget<QLineEdit>(f, "keywords_edit")->text() != on_show);
}

void TestKeys::ctrl_q_exits() {
    MainWindow& f = start();
    QTest::keyClick(widget<QLineEdit>(f, "search_edit"), Qt::Key_Q, Qt::ControlModifier);
    // The window is hidden but not yet destroyed, since form owns it until cleanup; that is why f
    // can still be asked.
    QTRY_VERIFY(!f.isVisible());
}

void TestKeys::tool_keys_press_their_buttons() {
    MainWindow& f = start();
    QCOMPARE(session().mode, Mode::Notes);
    QTest::keyClick(widget<QLineEdit>(f, "search_edit"), Qt::Key_T, Qt::AltModifier);
    // The session changes when the button's click arrives, which for a shortcut is a little after
    // the key, so the mode is awaited.
    QTRY_COMPARE(session().mode, Mode::Tasks);
    QTest::keyClick(widget<QTableView>(f, "result_list"), Qt::Key_3, Qt::AltModifier);
    QTRY_COMPARE(session().color_filter, ColourFilter::Red);
    QVERIFY(widget<QToolButton>(f, "red_filter_button")->isChecked());
    // The filter is Red at this point, so reaching All proves that this key did something.
    QTest::keyClick(widget<QTableView>(f, "result_list"), Qt::Key_5, Qt::AltModifier);
    QTRY_COMPARE(session().color_filter, ColourFilter::All);
    QTest::keyClick(widget<QTableView>(f, "result_list"), Qt::Key_X, Qt::AltModifier);
    QTRY_VERIFY(widget<QCheckBox>(f, "body_search_box")->isChecked());
}

void TestKeys::menu_accelerators_are_distinct() {
    MainWindow& f = start();
    // Gives an empty string when all is well and otherwise names the entry at fault, so a failed
    // QCOMPARE prints the reason. Separators carry no text and are skipped.
    auto accelerators = [](const QList<QAction*>& actions) {
        QString letters;
        for (const QAction* a : actions) {
            if (a->isSeparator())
                continue;
            const qsizetype amp = a->text().indexOf(u'&');
            // Covers both a text without an ampersand and one that ends in it; at(amp + 1) below
            // relies on this.
            if (amp < 0 || amp + 1 >= a->text().size())
                return QStringLiteral("missing in ") + a->text();
            const QChar letter = a->text().at(amp + 1).toLower();
            if (letters.contains(letter))
                return QStringLiteral("repeated in ") + a->text();
            letters += letter;
        }
        return QString();
    };
    QCOMPARE(accelerators(f.menuBar()->actions()), QString());
    // Letters need to differ only within one menu, so the check starts afresh for each title. It
    // expects every title to have a menu.
    for (const QAction* title : f.menuBar()->actions())
        QCOMPARE(accelerators(title->menu()->actions()), QString());
}

// The task dates: F4 opens the calendar, arrows choose, Enter picks; the
// pick counts as the calendar's close-up, so the task is marked modified.
void TestKeys::calendar_is_picked_from_the_keyboard_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
    QTest::addRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
}

void TestKeys::calendar_is_picked_from_the_keyboard() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    // Must come before start, as the window reads the file when it opens. The first option field
    // is the date that the completion field is checked for below.
    write_bytes(dir.filePath(QStringLiteral("tasks.hvdt")),
                "~^~^~^~alpha~-~-~-~20260320,,,2,0,0,0,0,0,5,,,,,,\r\nfirst\r\n");
    MainWindow& f = start();
    QTest::keyClick(widget<QLineEdit>(f, "search_edit"), Qt::Key_T, Qt::AltModifier);
    QTRY_COMPARE(session().mode, Mode::Tasks);
    QDateEdit* completed = widget<QDateEdit>(f, "completion_date_edit");
    QCOMPARE(completed->date(), QDate(2026, 3, 20));
    // Opening the task must not count as a change, or the last check would prove nothing.
    QVERIFY(!widget<QAction>(f, "save_action")->isEnabled());
    completed->setFocus();
    QTRY_VERIFY(completed->hasFocus());
    QTest::keyClick(completed, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCalendarWidget* calendar = completed->calendarWidget();
    QTRY_VERIFY(calendar->isVisible());
    // The calendar passes its focus to an inner view, which is the one that handles the arrows.
    // The calendar itself is used only if it has no such child.
    QWidget* grid = calendar->focusWidget() ? calendar->focusWidget() : calendar;
    // Right goes from the stored 20 March to the 21st. Today is set to 15 March in start, so a
    // calendar that opened on today would end on the 16th and fail.
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Return);
    QTRY_COMPARE(completed->date(), QDate(2026, 3, 21));
    // The yellow date is expected two days before the day just picked.
    QCOMPARE(widget<QDateEdit>(f, "yellow_date_edit")->date(), QDate(2026, 3, 19));
    QVERIFY(widget<QAction>(f, "save_action")->isEnabled());
}

QTEST_MAIN(TestKeys)
#include "tst_keys.moc"
