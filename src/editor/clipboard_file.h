#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

// The saved-clipboard file: a list of tagged values that holds every format of
// the clipboard while a plain-text paste borrows it. Numbers are little-endian.
namespace clipboard_tag {
inline constexpr char list_end = 0x00;
inline constexpr char list_begin = 0x01;
inline constexpr char int8 = 0x02;
inline constexpr char int16 = 0x03;
inline constexpr char int32 = 0x04;
inline constexpr char short_string = 0x06;
inline constexpr char long_string = 0x0C;
inline constexpr char utf16_string = 0x12;
inline constexpr char int64 = 0x13;
inline constexpr char utf8_string = 0x14;
} // namespace clipboard_tag

// One clipboard format as saved: its id, its name (a MIME type here; empty for
// a standard format) and its bytes.
struct SavedClipboardFormat {
    int format = 0;
    QString name;
    QByteArray data;
};

class ClipboardWriter {
  public:
    void write_list_begin() { out_.append(clipboard_tag::list_begin); }
    void write_list_end() { out_.append(clipboard_tag::list_end); }
    // The smallest integer form that holds `value`; 8 bytes only past 32 bits.
    void write_integer(qint64 value);
    // 0x06 or 0x0C for ASCII text (by length), else UTF-8 with 0x14.
    void write_string(QStringView text);
    void write_bytes(QByteArrayView bytes) { out_.append(bytes); }
    const QByteArray& data() const { return out_; }

  private:
    void put_le(quint64 value, int size);
    QByteArray out_;
};

// Every read checks the bytes left first; the first failure sets error() and
// every later read fails too.
class ClipboardReader {
  public:
    explicit ClipboardReader(QByteArrayView data) : data_(data) {}
    bool read_list_begin();
    // Consumes the end-of-list tag when it comes next.
    bool read_list_end_if_next();
    // Integer tags 0x02, 0x03 and 0x04 only.
    bool read_integer(qint32& value);
    // String tags 0x06, 0x0C, 0x14 and 0x12.
    bool read_string(QString& text);
    bool read_bytes(qsizetype count, QByteArray& bytes);
    bool at_end() const { return pos_ == data_.size(); }
    bool failed() const { return !error_.isEmpty(); }
    const QString& error() const { return error_; }
    // Stops reading with `what` as the reason; returns false.
    bool fail(const QString& what);

  private:
    bool take(qsizetype count, QByteArrayView& bytes);
    bool take_le(int size, quint64& value);
    bool take_count(qsizetype unit, qsizetype& count);
    QByteArrayView data_;
    qsizetype pos_ = 0;
    QString error_;
};

void write_format_entry(ClipboardWriter& writer, const SavedClipboardFormat& entry);
bool read_format_entry(ClipboardReader& reader, SavedClipboardFormat& entry);

// The whole list: start, entries, end.
QByteArray write_saved_clipboard(const QList<SavedClipboardFormat>& formats);
struct SavedClipboard {
    QList<SavedClipboardFormat> formats;
    QString error; // empty when the list was read whole
};
SavedClipboard read_saved_clipboard(QByteArrayView data);

// Gives every format name an id for the life of the process, the same id for
// the same name, like the system's registered clipboard formats.
class ClipboardFormatNames {
  public:
    static constexpr int first_id = 0xC000;
    static constexpr int last_id = 0xFFFF;
    // 0 for an empty name or when every id is taken.
    int register_format(const QString& name);
    // Empty for an id never given out.
    QString format_name(int id) const;

  private:
    QHash<QString, int> ids_;
    QList<QString> names_;
};

// The private folder of the saved-clipboard file: TEMP when set, else
// XDG_RUNTIME_DIR, else a 0700 folder of our own in the system's temporary
// folder. Empty, with `error` set, when no such folder can be had.
QString saved_clipboard_folder(QString& error);
// "hvd.tmp" in that folder.
QString saved_clipboard_path(QString& error);

// Replaces the file with `data`, created 0600 without following links. Returns
// the error to show, or an empty text.
QString write_clipboard_file(const QString& path, QByteArrayView data);
// Reads the file without following links and removes it. Returns the error,
// or an empty text.
QString take_clipboard_file(const QString& path, QByteArray& data);
