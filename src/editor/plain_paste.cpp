/*
 * Reduces clipboard and dropped content to plain text, for the paste hint and for insertion into
 * the editor.
 */
#include "editor/plain_paste.h"

#include <QClipboard>
#include <QMimeData>

QString paste_hint_text(const QClipboard& clipboard) {
    QString text = clipboard.text();
    qsizetype length = qMin<qsizetype>(text.size(), 500);
    // A cut at 500 may split a surrogate pair; the stranded high half is dropped, leaving 499
    // units.
    if (length > 0 && length < text.size() && text[length - 1].isHighSurrogate())
        --length;
    text.truncate(length);
    return text;
}

bool PlainPasteEdit::canInsertFromMimeData(const QMimeData* source) const {
    return source && source->hasText();
}

// Qt's own insertion (undo step, scrolling) over the text alone.
void PlainPasteEdit::insertFromMimeData(const QMimeData* source) {
    if (!canInsertFromMimeData(source))
        return;
    QMimeData plain;
    plain.setText(source->text());
    QTextEdit::insertFromMimeData(&plain);
}
