// The body editor inside the main window: its paste routes, the Paste
// button's preview, pop-up Copy and Delete, and links opened by a click.
#include "../common/test_window.h"
#include "ui/main_window.h"
#include "widget_by_name.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace {

// Offers the same word as bold HTML and as plain text, so after a paste only the formatting tells
// which of the two was inserted.
void put_rich_clipboard() {
    auto* data = new QMimeData;
    data->setData("text/html", "<b>Bold</b>");
    data->setData("text/plain", "Bold");
    // The explicit length keeps the leading NUL; as a C string the value would be empty.
    data->setData("application/x-halvedon-test", QByteArray("\0\1", 2));
    QApplication::clipboard()->setMimeData(data);
}

// The formats in the order the clipboard lists them, or an empty list when it holds no data
// object.
QStringList clipboard_formats() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data ? data->formats() : QStringList();
}

} // namespace

// Qt Test runs init() before and cleanup() after each test function on this one object, so every
// test gets a new window while the folder, the dialogs and the opener are shared.
class TestArticleEditor : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    RecordingDesktop opener;
    // Declared after opener, whose address init() hands to start_form(), so the window is
    // destroyed first.
    StartedWindow form;

    // The body of the record on show, "one two three" with "two" selected.
    QTextEdit& body() {
        QTextEdit& editor = *widget<QTextEdit>(*form, "body_edit");
        {
            // The editor's own signals are held back only while the text is replaced. The
            // selection below is set with signals working again.
            const QSignalBlocker detached(&editor);
            editor.setPlainText(QStringLiteral("one two three"));
        }
        QTextCursor cursor = editor.textCursor();
        // "one " takes positions 0 to 3, so 4 to 7 covers "two".
        cursor.setPosition(4);
        cursor.setPosition(7, QTextCursor::KeepAnchor);
        editor.setTextCursor(cursor);
        editor.setFocus();
        // Whatever the set-up changed is forgotten here, so a later look at the save button shows
        // only what the test itself did.
        form->clear_modified();
        return editor;
    }

    // The point inside the character at position, in viewport coordinates: halfway between the
    // cursor's place before it and after it. Both places must be on the same line, or the average
    // falls somewhere else.
    QPoint middle_of(int position) {
        QTextEdit& editor = *widget<QTextEdit>(*form, "body_edit");
        QTextCursor cursor(editor.document());
        cursor.setPosition(position);
        const QRect left = editor.cursorRect(cursor);
        cursor.setPosition(position + 1);
        return QPoint((left.left() + editor.cursorRect(cursor).left()) / 2, left.center().y());
    }

  private slots:
    void init();
    void cleanup();
    void link_marking_leaves_the_record_unmodified();
    void paste_routes_data();
    void paste_routes();
    void paste_hint_on_enter();
    void copy_and_delete();
    void link_clicks();
    void double_click_opens_once();
};

void TestArticleEditor::init() {
    write_bytes(dir.filePath("notes.hvdn"),
                "~^~^~^~links\r\nsee www.example.org and http://a.org\r\n");
    // These two outlive a single test, so what an earlier one recorded is dropped before the new
    // window starts.
    dialogs.shown.clear();
    opener.opened.clear();
    form = start_form(dir.path(), dialogs, QDate(2026, 3, 15), QSize(1920, 1080), &opener);
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

void TestArticleEditor::cleanup() {
    form.reset();
}

void TestArticleEditor::link_marking_leaves_the_record_unmodified() {
    QCOMPARE(widget<QTextEdit>(*form, "body_edit")->toPlainText(),
             QStringLiteral("see www.example.org and http://a.org"));
    // Lets the event loop run for a while, so that work put off until after opening gets its
    // chance to enable the save button before the check.
    QTest::qWait(50);
    QVERIFY(!widget<QToolButton>(*form, "save_button")->isEnabled());
}

void TestArticleEditor::paste_routes_data() {
    QTest::addColumn<QString>("route");
    QTest::addRow("tool bar button") << "button";
    QTest::addRow("pop-up item") << "popup";
    QTest::addRow("ctrl+v") << "ctrl+v";
    QTest::addRow("shift+insert") << "shift+insert";
}

// Anything other than the first three names ends up as Shift+Insert, so a misspelt route would not
// fail by itself.
static void paste_by(MainWindow& form, const QString& route) {
    if (route == "button")
        QTest::mouseClick(widget<QToolButton>(form, "paste_button"), Qt::LeftButton);
    else if (route == "popup")
        widget<QAction>(form, "body_paste_action")->trigger();
    else if (route == "ctrl+v")
        QTest::keyClick(widget<QTextEdit>(form, "body_edit"), Qt::Key_V, Qt::ControlModifier);
    else
        QTest::keyClick(widget<QTextEdit>(form, "body_edit"), Qt::Key_Insert, Qt::ShiftModifier);
}

// Every route inserts the plain text and leaves the clipboard alone: the
// same data, never replaced, so its owner keeps it.
void TestArticleEditor::paste_routes() {
    QFETCH(QString, route);
    QTextEdit& editor = body();
    editor.setAcceptRichText(true); // only the plain paste keeps the bold out
    put_rich_clipboard();
    QClipboard* clipboard = QApplication::clipboard();
    // The pointer is kept to be compared after the paste: the same object and no dataChanged
    // signal together show that nothing was put on the clipboard in between.
    const QMimeData* held = clipboard->mimeData();
    const QSignalSpy changes(clipboard, &QClipboard::dataChanged);
    paste_by(*form, route);
    QCOMPARE(editor.toPlainText(), QStringLiteral("one Bold three"));
    // toHtml() writes bold text as font-weight:700, so its absence shows that the HTML format was
    // not used.
    QVERIFY(!editor.toHtml().contains(QStringLiteral("font-weight:700")));
    QCOMPARE(changes.count(), 0);
    QCOMPARE(clipboard->mimeData(), held);
    QCOMPARE(clipboard_formats(),
             (QStringList{"text/html", "text/plain", "application/x-halvedon-test"}));
    QVERIFY(widget<QToolButton>(*form, "save_button")->isEnabled());
    QCOMPARE(dialogs.shown, QStringList());
}

// The hint is read straight after the Enter event, so it has to be set while that event is
// handled. Of 2000 characters on the clipboard it shows the first 500.
void TestArticleEditor::paste_hint_on_enter() {
    QString text;
    for (int i = 0; i < 2000; ++i)
        text += QChar(u'0' + i % 10);
    QApplication::clipboard()->setText(text);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(widget<QToolButton>(*form, "paste_button"), &enter);
    QCOMPARE(widget<QToolButton>(*form, "paste_button")->toolTip(), text.left(500));
}

void TestArticleEditor::copy_and_delete() {
    QTextEdit& editor = body();
    // Cleared before each copy, so that "two" can only come from the copy under test and not from
    // the one before.
    QApplication::clipboard()->clear();
    widget<QAction>(*form, "body_copy_action")->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("two"));
    QVERIFY(!widget<QToolButton>(*form, "save_button")->isEnabled());
    QApplication::clipboard()->clear();
    QTest::keyClick(&editor, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("two"));
    widget<QAction>(*form, "body_delete_action")->trigger();
    // Only the word goes; the spaces on both sides of it stay, which leaves two in a row.
    QCOMPARE(editor.toPlainText(), QStringLiteral("one  three"));
    QVERIFY(widget<QToolButton>(*form, "save_button")->isEnabled());
}

// "see www.example.org and http://a.org"
void TestArticleEditor::link_clicks() {
    // In this text the first link covers positions 4 to 18 and the second 24 to 35. Position 10 is
    // therefore in the first and 30 in the second, while 3 is a space, 21 is in "and" and 1 is in
    // "see".
    QWidget* viewport = widget<QTextEdit>(*form, "body_edit")->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, middle_of(10));
    QCOMPARE(opener.opened, QList<QUrl>{QUrl("http://www.example.org")});
    QTest::mouseClick(viewport, Qt::LeftButton, {}, middle_of(3));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, middle_of(21));
    QCOMPARE(opener.opened.size(), 1);
    // A right click on a link records the word under the pointer but opens nothing.
    QTest::mouseClick(viewport, Qt::RightButton, {}, middle_of(30));
    widget<QMenu>(*form, "body_menu")->hide(); // the press also brought up the pop-up menu
    QCOMPARE(form.session().clicked_word, QStringLiteral("http://a.org"));
    QCOMPARE(opener.opened.size(), 1);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, middle_of(1));
    QCOMPARE(form.session().clicked_word, QStringLiteral("see"));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, middle_of(30));
    QCOMPARE(opener.opened, (QList<QUrl>{QUrl("http://www.example.org"), QUrl("http://a.org")}));
}

// A double click is a press, a release, a double-click press and a release:
// one click, one opening.
void TestArticleEditor::double_click_opens_once() {
    QWidget* viewport = widget<QTextEdit>(*form, "body_edit")->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, middle_of(10));
    // The click above supplied the first press and release; this is the second press, and the
    // release below ends the sequence.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, middle_of(10));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, middle_of(10));
    QCOMPARE(opener.opened, QList<QUrl>{QUrl("http://www.example.org")});
    // Another link still opens afterwards, so ignoring the second press must not swallow later
    // clicks.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, middle_of(30));
    QCOMPARE(opener.opened, (QList<QUrl>{QUrl("http://www.example.org"), QUrl("http://a.org")}));
}

QTEST_MAIN(TestArticleEditor)
#include "tst_article_editor.moc"
