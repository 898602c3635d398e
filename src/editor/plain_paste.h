#pragma once

#include "editor/clipboard_file.h"

#include <QByteArray>
#include <QString>

class QClipboard;
class QMimeData;
class QTextEdit;

// One format's bytes as the clipboard holds them.
QByteArray CopyStreamFromClipboard(const QMimeData& data, const QString& format);
// Writes one entry; a format without bytes is left out.
void SaveClipboardFormat(const QMimeData& data, const QString& format, ClipboardFormatNames& names,
                         ClipboardWriter& writer);
// Every format the clipboard offers, in its order, as a saved list.
QByteArray SaveClipboard(const QClipboard& clipboard, ClipboardFormatNames& names);

void CopyStreamToClipboard(QMimeData& data, const QString& format, const QByteArray& bytes);
// Reads one entry and adds it to `data` under the name its id stands for now.
bool LoadClipboardFormat(ClipboardReader& reader, ClipboardFormatNames& names, QMimeData& data);
// Empties the clipboard and puts back every saved format. On a malformed list
// the formats read until then are put back and the error is returned.
QString LoadClipboard(QClipboard& clipboard, QByteArrayView stream, ClipboardFormatNames& names);

// The clipboard's text; empty when it holds none.
QString GetStringFromClipboard(const QClipboard& clipboard);
// The Paste button's hint: the first 500 characters of the clipboard's text.
QString paste_hint_text(const QClipboard& clipboard);

// The plain-text paste: saves every format to the saved-clipboard file, puts
// the plain text alone on the clipboard, lets the editor paste it, and puts
// every saved format back. When the file cannot be written nothing has been
// touched. Returns the error to show, or an empty text.
QString paste_plain_text(QTextEdit& editor, QClipboard& clipboard, ClipboardFormatNames& names);
