#include "editor/plain_paste.h"

#include <QClipboard>
#include <QMimeData>
#include <QTextEdit>

#include <memory>

namespace {

// Names the X11 clipboard reports among the formats that belong to the
// selection protocol (the offered list, the ownership time) rather than to
// the contents: the new owner answers them itself.
bool is_selection_protocol_target(const QString& format) {
    static const QStringList targets = {"TARGETS",        "MULTIPLE", "TIMESTAMP",
                                        "SAVE_TARGETS",   "DELETE",   "INSERT_SELECTION",
                                        "INSERT_PROPERTY"};
    return targets.contains(format);
}

} // namespace

QByteArray CopyStreamFromClipboard(const QMimeData& data, const QString& format) {
    return data.data(format);
}

void SaveClipboardFormat(const QMimeData& data, const QString& format, ClipboardFormatNames& names,
                         ClipboardWriter& writer) {
    const int id = names.register_format(format);
    const QByteArray bytes = CopyStreamFromClipboard(data, format);
    if (id == 0 || bytes.isEmpty())
        return;
    write_format_entry(writer, {id, format, bytes});
}

QByteArray SaveClipboard(const QClipboard& clipboard, ClipboardFormatNames& names) {
    ClipboardWriter writer;
    writer.write_list_begin();
    if (const QMimeData* data = clipboard.mimeData()) {
        for (const QString& format : data->formats())
            if (!is_selection_protocol_target(format))
                SaveClipboardFormat(*data, format, names, writer);
    }
    writer.write_list_end();
    return writer.data();
}

void CopyStreamToClipboard(QMimeData& data, const QString& format, const QByteArray& bytes) {
    data.setData(format, bytes);
}

bool LoadClipboardFormat(ClipboardReader& reader, ClipboardFormatNames& names, QMimeData& data) {
    SavedClipboardFormat entry;
    if (!read_format_entry(reader, entry))
        return false;
    // Ids are only good for this process: a name stands for itself.
    const int id = entry.name.isEmpty() ? entry.format : names.register_format(entry.name);
    const QString format = names.format_name(id);
    if (!format.isEmpty())
        CopyStreamToClipboard(data, format, entry.data);
    return true;
}

QString LoadClipboard(QClipboard& clipboard, QByteArrayView stream, ClipboardFormatNames& names) {
    clipboard.clear();
    auto data = std::make_unique<QMimeData>();
    ClipboardReader reader(stream);
    if (reader.read_list_begin()) {
        while (!reader.read_list_end_if_next() && LoadClipboardFormat(reader, names, *data)) {
        }
    }
    if (!reader.failed() && !reader.at_end())
        reader.fail(QStringLiteral("data after the end of the list"));
    if (!data->formats().isEmpty())
        clipboard.setMimeData(data.release());
    return reader.error();
}

QString GetStringFromClipboard(const QClipboard& clipboard) {
    return clipboard.text();
}

QString paste_hint_text(const QClipboard& clipboard) {
    QString text = GetStringFromClipboard(clipboard);
    qsizetype length = qMin<qsizetype>(text.size(), 500);
    if (length > 0 && length < text.size() && text[length - 1].isHighSurrogate())
        --length;
    text.truncate(length);
    return text;
}

QString paste_plain_text(QTextEdit& editor, QClipboard& clipboard, ClipboardFormatNames& names) {
    QString error;
    const QString path = saved_clipboard_path(error);
    if (path.isEmpty())
        return error;
    error = write_clipboard_file(path, SaveClipboard(clipboard, names));
    if (!error.isEmpty())
        return error;
    const QString text = GetStringFromClipboard(clipboard);
    clipboard.setText(text);
    if (!text.isEmpty())
        editor.paste();
    clipboard.clear();
    QByteArray saved;
    error = take_clipboard_file(path, saved);
    if (!error.isEmpty())
        return error;
    return LoadClipboard(clipboard, saved, names);
}
