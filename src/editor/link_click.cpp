/*
 * Finds what a click or the text cursor is on. A mouse point is first mapped to a paragraph and a
 * character index in it; that paragraph's text then goes to word_at or record_link_at, which do
 * the parsing. The cursor variant skips the mapping and uses its own boundary rule.
 */
#include "editor/link_click.h"

#include "editor/links.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace {

struct PointedColumn {
    QTextBlock block;
    int column = 0;
};

// The cursor sits on the boundary nearest the point; the character under
// the point is the one before it when the point lies left of that boundary.
PointedColumn pointed_column(const QTextEdit& editor, QPoint pos) {
    const QTextCursor cursor = editor.cursorForPosition(pos);
    const QTextBlock block = cursor.block();
    int column = cursor.positionInBlock();
    const QRect boundary = editor.cursorRect(cursor);
    const bool right_to_left = block.textDirection() == Qt::RightToLeft;
    // In right-to-left text the earlier character lies to the right, so the test is mirrored.
    // Boundary 5 with the point before it gives character 4; boundary 0 has no character before
    // it.
    if (column > 0 && (right_to_left ? pos.x() > boundary.left() : pos.x() < boundary.left()))
        --column;
    return {block, column};
}

} // namespace

QString clicked_word_at(const QTextEdit& editor, QPoint pos) {
    const PointedColumn at = pointed_column(editor, pos);
    if (!at.block.isValid())
        return {};
    return word_at(at.block.text(), at.column);
}

std::optional<RecordLink> clicked_record_link_at(const QTextEdit& editor, QPoint pos) {
    const PointedColumn at = pointed_column(editor, pos);
    if (!at.block.isValid())
        return std::nullopt;
    return record_link_at(at.block.text(), at.column);
}

std::optional<RecordLink> record_link_at_cursor(const QTextEdit& editor) {
    const QTextCursor cursor = editor.textCursor();
    if (cursor.hasSelection())
        return std::nullopt;
    const int column = cursor.positionInBlock();
    std::optional<RecordLink> link = record_link_at(cursor.block().text(), column);
    // A cursor at the start column still stands before the "[[". For a link at 4 of length 9,
    // columns 5 to 12 pass, while 4 and 13 do not.
    if (link && column == link->start)
        return std::nullopt;
    return link;
}
