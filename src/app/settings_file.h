#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QVector>

// Far more than any settings file holds; anything larger is no settings file.
inline constexpr qint64 max_settings_file_bytes = 10'000'000;

// An INI file read once and written at every change. Section and key names
// compare without case; a write keeps every other line as it was, puts a new
// key at the end of its section and a new section at the end of the file.
class SettingsFile {
  public:
    // Reads `path` if it exists. A file that is not valid UTF-8 is read in
    // `legacy_codec` and written back in it while every character fits. A
    // file that exists but cannot be read gives defaults and is never written;
    // so does a path that holds no ordinary file (a pipe, a device: never
    // waited on) or a file past max_settings_file_bytes.
    explicit SettingsFile(const QString& path,
                          const QByteArray& legacy_codec = QByteArrayLiteral("windows-1251"));

    const QString& path() const { return path_; }
    // Why the file at the path was not read (it is then never written):
    // unreadable, no ordinary file, or too large. Empty when it was read or
    // is missing.
    const QString& problem() const { return problem_; }
    // No file was at the path: these settings are still to be made.
    bool is_new() const { return new_; }

    QString read_text(QStringView section, QStringView key, const QString& fallback) const;
    // The value when it is a whole decimal number within int range, else `fallback`.
    int read_int(QStringView section, QStringView key, int fallback) const;

    // False when the file could not be written (the value is kept in memory)
    // or the value holds a line break.
    bool write_text(QStringView section, QStringView key, const QString& value);
    bool write_int(QStringView section, QStringView key, int value);

    // Why the last write failed ("" after one that succeeded): the file on
    // disk is then as it was before, and the values are kept in memory.
    const QString& error() const { return error_; }

    // Writes made while a Batch lives reach the file once, when it ends.
    class Batch {
      public:
        explicit Batch(SettingsFile& file);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        SettingsFile& file_;
    };

  private:
    struct Line {
        QString text;
        QString eol; // the line's own break, "" for a last line without one
    };
    QString path_;
    QByteArray codec_;
    bool writable_ = true;
    bool new_ = false;
    QString error_;
    int batch_depth_ = 0;
    bool batch_dirty_ = false;
    QString problem_;
    QVector<Line> lines_;

    void read_lines(const QString& text);
    qsizetype find_section(QStringView section) const;
    qsizetype section_end(qsizetype section_line) const;
    qsizetype find_key(qsizetype section_line, QStringView key) const;
    void set_line(QStringView section, QStringView key, const QString& value);
    bool save();
};
