#pragma once

#include <QString>
#include <QTextEdit>

class QClipboard;
class QMimeData;

// The Paste button's hint: the first 500 characters of the clipboard's text.
QString paste_hint_text(const QClipboard& clipboard);

// The body editor. Whatever is pasted (tool bar, pop-up, Ctrl+V, Shift+Insert)
// or dropped goes in as its plain text alone. The clipboard is only read,
// never written, so its owner, its formats and their bytes stay as they were.
class PlainPasteEdit : public QTextEdit {
  public:
    using QTextEdit::QTextEdit;

  protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};
