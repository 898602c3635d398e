#include "editor/link_click.h"

#include "editor/links.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

QString clicked_word_at(const QTextEdit& editor, QPoint pos) {
    const QTextCursor cursor = editor.cursorForPosition(pos);
    const QTextBlock block = cursor.block();
    if (!block.isValid())
        return {};
    // The cursor sits on the boundary nearest the point; the character under
    // the point is the one before it when the point lies left of that boundary.
    int column = cursor.positionInBlock();
    const QRect boundary = editor.cursorRect(cursor);
    const bool right_to_left = block.textDirection() == Qt::RightToLeft;
    if (column > 0 && (right_to_left ? pos.x() > boundary.left() : pos.x() < boundary.left()))
        --column;
    return word_at(block.text(), column);
}
