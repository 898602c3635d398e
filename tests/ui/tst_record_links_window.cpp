/*
 * Drives links between records through a real window: each test builds its own window from the
 * same notes and tasks, opens "garden ideas" and then clicks or types in the body edit. The
 * outcome is read back from the search field, the keywords, the body, the session and the notes
 * file. The helpers turn an offset in the body text into a cursor place, a click point or a
 * strike-out check. The window has to be active before keys are sent, since going back is a
 * shortcut.
 */
#include "../common/test_window.h"
#include "widget_by_name.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

// Links between records in the window: following one by Ctrl+click or Enter,
// coming back with Alt+Left, a link that finds nothing, and what links here.
class TestRecordLinksWindow : public QObject {
    Q_OBJECT
  private slots:
    void enter_follows_and_alt_left_comes_back();
    void ctrl_click_opens_the_other_collection();
    void plain_click_and_enter_after_link_do_not_follow();
    void link_to_nothing_struck_through_and_offers_a_record();
    void what_links_here_lists_the_linking_bodies();
};

namespace {

// The days left stored in the tasks below count from this date: 27 to 1 April, 1 to 6 March.
const QDate today(2020, 3, 5);
// Must equal the second and third entries of `notes` joined by a line break, because offsets found
// here serve as positions in the body: "roses" starts at 6, "rent" at 26, "weeds" at 44.
const QString garden_body = QStringLiteral("see [[roses]] and [[task: rent]]\nnot yet: [[weeds]]");
// Two records hold the word "roses", so following [[roses]] has to choose between them; none has
// "weeds" in its keywords.
const QStringList notes = {"~^~^~^~garden ideas", "see [[roses]] and [[task: rent]]",
                           "not yet: [[weeds]]",  "~^~^~^~roses, red",
                           "prune in march",      "~^~^~^~roses",
                           "plain roses"};
// The body of "pay rent" links back into the notes, which gives "garden ideas" a link from the
// other collection.
const QStringList tasks = {"~^~^~^~water plants~-~-~-~20200401,,,0,0,0,0,0,0,27,,,,,,",
                           "~^~^~^~pay rent~-~-~-~20200306,,,10,2,1,1,0,2,1,,,,,,",
                           "landlord, see [[note: garden]]"};

// The middle of the character at `position` of the body, in viewport coordinates.
QPoint middle_of(QTextEdit& editor, int position) {
    // A cursor of its own on the document, so that measuring does not move the editor's caret.
    QTextCursor cursor(editor.document());
    cursor.setPosition(position);
    const QRect left = editor.cursorRect(cursor);
    cursor.setPosition(position + 1);
    const QRect right = editor.cursorRect(cursor);
    // Halfway between the caret places before and after the character; this holds only while both
    // lie on the same visual line.
    return QPoint((left.left() + right.left()) / 2, left.center().y());
}

// The window active, so that its shortcuts (Alt+Left) take keys.
void activate(TestWindow& win) {
    win.w->activateWindow();
    // Activation is asynchronous; keys sent before it is finished could miss the shortcut.
    QVERIFY(QTest::qWaitForWindowActive(win.w.get()));
}

// The record with `keys` on show, found as typed into the search field.
void open(TestWindow& win, const QString& keys) {
    // Runs the search and leaves the text that Alt+Left is later expected to bring back.
    widget<QLineEdit>(*win.w, "search_edit")->setText(keys);
    // The first row may be another record: a search for "roses" puts "roses, red" on top, so the
    // row is chosen by its exact keywords.
    win.w->open_row_with_keys(keys);
    QCOMPARE(widget<QLineEdit>(*win.w, "keywords_edit")->text(), keys);
}

void put_cursor(QTextEdit* body, int position) {
    // textCursor() returns a copy; the move takes effect only once it is set back.
    QTextCursor cursor = body->textCursor();
    cursor.setPosition(position);
    body->setTextCursor(cursor);
}

// Reads the extra formats of the block's layout, which change how text is drawn but are not part
// of the document's own character formats.
bool struck_through_at(QTextEdit* body, int position) {
    // Format ranges count from the start of their block: "weeds" at 44 is in the block starting at
    // 33, so it is compared as 11.
    const QTextBlock block = body->document()->findBlock(position);
    for (const QTextLayout::FormatRange& range : block.layout()->formats())
        if (range.format.fontStrikeOut() && position - block.position() >= range.start &&
            position - block.position() < range.start + range.length)
            return true;
    return false;
}

} // namespace

// The rating ranks "roses, red" first for the word "roses": the link leads there.
void TestRecordLinksWindow::enter_follows_and_alt_left_comes_back() {
    TestWindow win(notes, tasks, Mode::Notes, today);
    activate(win);
    open(win, QStringLiteral("garden ideas"));
    // The body shows the brackets as they are typed, which is what lets string offsets stand for
    // cursor positions.
    QCOMPARE(widget<QTextEdit>(*win.w, "body_edit")->toPlainText(), garden_body);
    widget<QTextEdit>(*win.w, "body_edit")->setFocus();
    // Between the "r" and the "o" of "roses", so inside the link.
    put_cursor(widget<QTextEdit>(*win.w, "body_edit"), 7);
    QTest::keyClick(widget<QTextEdit>(*win.w, "body_edit"), Qt::Key_Return);
    QCOMPARE(widget<QLineEdit>(*win.w, "search_edit")->text(), QStringLiteral("roses"));
    QCOMPARE(widget<QLineEdit>(*win.w, "keywords_edit")->text(), QStringLiteral("roses, red"));
    QCOMPARE(widget<QTextEdit>(*win.w, "body_edit")->toPlainText(),
             QStringLiteral("prune in march"));
    QTest::keyClick(widget<QTextEdit>(*win.w, "body_edit"), Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(widget<QLineEdit>(*win.w, "search_edit")->text(), QStringLiteral("garden ideas"));
    QCOMPARE(widget<QLineEdit>(*win.w, "keywords_edit")->text(), QStringLiteral("garden ideas"));
    QCOMPARE(widget<QTextEdit>(*win.w, "body_edit")->toPlainText(), garden_body);
    // Going back restores the caret as well as the record, and the Enter that followed the link
    // has put no line break into the body.
    QCOMPARE(widget<QTextEdit>(*win.w, "body_edit")->textCursor().position(), 7);
    QVERIFY(!win.modified());
    // The link words stay plain text in the file.
    QVERIFY(win.notes().contains("see [[roses]] and [[task: rent]]\r\n"));
}

void TestRecordLinksWindow::ctrl_click_opens_the_other_collection() {
    TestWindow win(notes, tasks, Mode::Notes, today);
    activate(win);
    open(win, QStringLiteral("garden ideas"));
    QTextEdit* body = widget<QTextEdit>(*win.w, "body_edit");
    // The "task:" prefix sends the search to the other collection; only "rent" after it becomes
    // the search text.
    QTest::mouseClick(body->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      middle_of(*body, garden_body.indexOf(u"rent")));
    QCOMPARE(win.w.session().mode, Mode::Tasks);
    QCOMPARE(widget<QLineEdit>(*win.w, "search_edit")->text(), QStringLiteral("rent"));
    QCOMPARE(widget<QLineEdit>(*win.w, "keywords_edit")->text(), QStringLiteral("pay rent"));
    QTest::keyClick(widget<QTextEdit>(*win.w, "body_edit"), Qt::Key_Left, Qt::AltModifier);
    // The way back crosses collections too: the mode returns to Notes together with the record.
    QCOMPARE(win.w.session().mode, Mode::Notes);
    QCOMPARE(widget<QLineEdit>(*win.w, "keywords_edit")->text(), QStringLiteral("garden ideas"));
    QVERIFY(win.dialogs.unanswered.isEmpty());
}

void TestRecordLinksWindow::plain_click_and_enter_after_link_do_not_follow() {
    TestWindow win(notes, tasks, Mode::Notes, today);
    activate(win);
    open(win, QStringLiteral("garden ideas"));
    QTextEdit* body = widget<QTextEdit>(*win.w, "body_edit");
    QTest::mouseClick(body->viewport(), Qt::LeftButton, Qt::NoModifier, middle_of(*body, 7));
    QCOMPARE(widget<QLineEdit>(*win.w, "keywords_edit")->text(), QStringLiteral("garden ideas"));
    body->setFocus();
    put_cursor(body, 13); // right after "]]"
    QTest::keyClick(body, Qt::Key_Return);
    QCOMPARE(widget<QLineEdit>(*win.w, "keywords_edit")->text(), QStringLiteral("garden ideas"));
    // Outside the link Enter keeps its usual meaning and splits the line at the caret.
    QVERIFY(body->toPlainText().startsWith(QStringLiteral("see [[roses]]\n and")));
    QTest::keyClick(widget<QTextEdit>(*win.w, "body_edit"), Qt::Key_Left,
                    Qt::AltModifier); // nothing to go back to
    QCOMPARE(widget<QLineEdit>(*win.w, "keywords_edit")->text(), QStringLiteral("garden ideas"));
}

void TestRecordLinksWindow::link_to_nothing_struck_through_and_offers_a_record() {
    TestWindow win(notes, tasks, Mode::Notes, today);
    activate(win);
    open(win, QStringLiteral("garden ideas"));
    QTextEdit* body = widget<QTextEdit>(*win.w, "body_edit");
    const int weeds = int(garden_body.indexOf(u"weeds"));
    QVERIFY(struck_through_at(body, weeds));
    QVERIFY(!struck_through_at(body, 7));                                 // roses
    QVERIFY(!struck_through_at(body, int(garden_body.indexOf(u"rent")))); // task
    // The answer has to be queued before the click, as the question comes up during it.
    win.dialogs.answers << Dialogs::Answer::No;
    QTest::mouseClick(body->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      middle_of(*body, weeds));
    QCOMPARE(win.dialogs.shown.value(0), QStringLiteral("Add a record with these keywords?"));
    QCOMPARE(widget<QLineEdit>(*win.w, "keywords_edit")->text(), QStringLiteral("garden ideas"));
    // The body itself holds "[[weeds]]", where "]]" follows the word, so this text could only come
    // from a line ending in "weeds", such as a new header.
    QVERIFY(!win.notes().contains("weeds\r\n"));
    win.dialogs.answers << Dialogs::Answer::Yes;
    QTest::mouseClick(body->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      middle_of(*body, weeds));
    QCOMPARE(widget<QLineEdit>(*win.w, "keywords_edit")->text(), QStringLiteral("weeds"));
    QVERIFY(win.notes().contains("~^~^~^~weeds\r\n"));
    QTest::keyClick(widget<QTextEdit>(*win.w, "body_edit"), Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(widget<QLineEdit>(*win.w, "keywords_edit")->text(), QStringLiteral("garden ideas"));
    // With the record added the same link now finds something, so the strike-out is gone when the
    // body is shown again.
    QVERIFY(!struck_through_at(widget<QTextEdit>(*win.w, "body_edit"), weeds));
    QVERIFY(win.dialogs.unanswered.isEmpty());
}

void TestRecordLinksWindow::what_links_here_lists_the_linking_bodies() {
    TestWindow win(notes, tasks, Mode::Notes, today);
    activate(win);
    open(win, QStringLiteral("garden ideas"));
    // Builds the menu afresh on each call, as its entries depend on the record on show; the texts
    // are copied out before the menu is destroyed.
    const auto linking = [&] {
        std::unique_ptr<QMenu> menu(win.w->keywords_context_menu());
        auto* here = menu->findChild<QMenu*>(QStringLiteral("what_links_here"));
        QStringList texts;
        for (QAction* a : here->actions())
            texts << a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (off)"));
        return texts;
    };
    // [[note: garden]] in the task leads to "garden ideas", although it gives only part of the
    // keywords.
    QCOMPARE(linking(), QStringList{"Task: pay rent"});
    open(win, QStringLiteral("roses, red"));
    QCOMPARE(linking(), QStringList{"Note: garden ideas"});
    open(win, QStringLiteral("roses"));
    // [[roses]] leads to "roses, red" alone, so the record named exactly "roses" has no link; the
    // empty list is one disabled entry.
    QCOMPARE(linking(), QStringList{"No record links here (off)"});
    open(win, QStringLiteral("roses, red"));
    // Held in a variable because the triggered action belongs to the submenu and must live until
    // trigger() returns.
    std::unique_ptr<QMenu> menu(win.w->keywords_context_menu());
    menu->findChild<QMenu*>(QStringLiteral("what_links_here"))->actions().value(0)->trigger();
    QCOMPARE(widget<QLineEdit>(*win.w, "keywords_edit")->text(), QStringLiteral("garden ideas"));
    // Opening a record from this menu can be undone with Alt+Left just like following a link.
    QTest::keyClick(widget<QTextEdit>(*win.w, "body_edit"), Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(widget<QLineEdit>(*win.w, "keywords_edit")->text(), QStringLiteral("roses, red"));
}

// Creates the application object the widgets need and runs the slots; the .moc file is included
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestRecordLinksWindow)
#include "tst_record_links_window.moc"
