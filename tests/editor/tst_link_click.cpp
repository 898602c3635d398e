/*
 * Checks on a real QTextEdit which word a mouse point hits and how links are shown. The click
 * tests turn a character position into a viewport point, pass it to clicked_word_at and compare
 * the word returned. The marker test attaches a LinkMarker and expects underlines in the layout's
 * formats only, with text, undo history and signals untouched.
 */
#include "editor/link_click.h"
#include "editor/link_marker.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

namespace {

// The middle of the character at `position`, in viewport coordinates.
QPoint middle_of(QTextEdit& editor, int position) {
    QTextCursor cursor(editor.document());
    cursor.setPosition(position);
    const QRect left = editor.cursorRect(cursor);
    cursor.setPosition(position + 1);
    const QRect right = editor.cursorRect(cursor);
    return QPoint((left.left() + right.left()) / 2, left.center().y());
}

} // namespace

class TestLinkClick : public QObject {
    Q_OBJECT
  private slots:
    void word_under_point_data();
    void word_under_point();
    void past_line_end_gives_nothing();
    void marker_changes_only_the_look();
};

// Positions run through the whole document and the paragraph break takes one: the first paragraph
// fills 0 to 20, the break is 21 and the second starts at 22, so 25 falls inside http. Position 15
// is the comma, which still counts as part of the word.
void TestLinkClick::word_under_point_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("word");
    // "alpha www.x.org, beta" / "(http://b.org) x"
    QTest::addRow("first letter of link") << 6 << "www.x.org,";
    QTest::addRow("last letter of link") << 15 << "www.x.org,";
    QTest::addRow("blank before link") << 5 << "";
    QTest::addRow("first word") << 0 << "alpha";
    QTest::addRow("second paragraph") << 25 << "(http://b.org)";
    QTest::addRow("last character of text") << 37 << "x";
}

void TestLinkClick::word_under_point() {
    QFETCH(int, position);
    QFETCH(QString, word);
    QTextEdit editor;
    editor.resize(600, 200);
    editor.setPlainText(QStringLiteral("alpha www.x.org, beta\n(http://b.org) x"));
    editor.show();
    QCOMPARE(clicked_word_at(editor, middle_of(editor, position)), word);
}

void TestLinkClick::past_line_end_gives_nothing() {
    QTextEdit editor;
    editor.resize(600, 200);
    editor.setPlainText(QStringLiteral("www.x.org\nsecond"));
    editor.show();
    const QPoint last = middle_of(editor, 8);
    QCOMPARE(clicked_word_at(editor, last), QStringLiteral("www.x.org"));
    QCOMPARE(clicked_word_at(editor, last + QPoint(150, 0)), QString());
}

void TestLinkClick::marker_changes_only_the_look() {
    QTextEdit editor;
    const QString text = QStringLiteral("see www.x.org and mailto:a@b.org now");
    editor.setPlainText(text);
    QSignalSpy changed(&editor, &QTextEdit::textChanged);
    new LinkMarker(editor.document());
    editor.show();
    QCoreApplication::processEvents();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(editor.toPlainText(), text);
    QVERIFY(!editor.document()->isUndoAvailable());
    QVERIFY(!editor.document()->toHtml().contains(QStringLiteral("underline")));
    {
        // Blocking the editor's signals hides this replacement from the spy, while the document
        // still sends its own.
        const QSignalBlocker detached(&editor);
        editor.setPlainText(QStringLiteral("x ") + text);
    }
    QCoreApplication::processEvents();
    QCOMPARE(changed.count(), 0);
    QList<QPair<int, int>> underlined;
    for (const QTextLayout::FormatRange& range : editor.document()->begin().layout()->formats())
        if (range.format.fontUnderline())
            underlined << qMakePair(range.start, range.length);
    QCOMPARE(underlined, (QList<QPair<int, int>>{{6, 9}, {20, 14}}));
}

QTEST_MAIN(TestLinkClick)
#include "tst_link_click.moc"
