#pragma once

#include "store/safe_write.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <string>

// The largest database file the program opens. Its lines take twice its size
// in memory, and a save builds the file's text and bytes once more.
inline constexpr qint64 max_db_file_bytes = 1'000'000'000;

enum class LoadStatus {
    Ok,
    Missing,
    Unreadable, // the file exists but reading it failed; `error` says why
    Refused,    // not read on purpose; `error` is the whole message for the user
};

struct LoadResult {
    LoadStatus status = LoadStatus::Missing;
    QStringList lines;
    QByteArray codec; // encoding the file was read in; "" for UTF-8
    QString error;    // why an existing file could not be read
    // A non-empty file without a single header line, or with a NUL byte in
    // its first 64 KB: most likely no database at all (a picture, a text).
    bool looks_foreign = false;
    // Not one header line: a file Halvedon never wrote. A NUL alone can be a
    // record's own, so the start-up keeps a configured database that has one.
    bool no_header = false;
};

// Reads a database file into lines. CR LF, lone CR and lone LF each end a
// line; a break at the very end adds no line; NUL is an ordinary character.
// `legacy_codec` is the code page for files that are not valid UTF-8.
// Refused without reading, and without ever blocking: a folder, a named pipe,
// a device or a socket (or a link to one), and a file larger than
// max_db_file_bytes. A file that does not fit in the memory left is refused too.
LoadResult load_db_file(const QString& path, const QByteArray& legacy_codec);

// Whether a file that looks_foreign is opened: only after the user said so.
enum class ForeignFile { Ask, Accept };
QString foreign_file_question(const QString& path);

using WriteResult = SafeWriteResult;

// The bytes of a database holding `lines`: every line followed by CR LF, in
// `codec` ("" = UTF-8). `codec` becomes "" when the legacy code page cannot
// hold some character and the text is encoded as UTF-8 instead.
QByteArray encode_db_lines(const QStringList& lines, QByteArray& codec);

// Writes `lines` as encode_db_lines makes them, through write_file_safely:
// the old file stays whole when anything fails. `codec` is updated only when
// the file was written.
WriteResult write_db_file(const QString& path, const QStringList& lines, QByteArray& codec,
                          const SafeWriteOptions& options = {});

// The line rules alone, for text already decoded.
QStringList split_db_lines(QStringView text);

// The line rules and the UTF-8 check applied to a file's bytes piece by piece
// as they are read, so that neither the whole file nor a decoded copy of it
// is ever held next to the lines. Pieces may split a line, a CR LF pair or a
// UTF-8 sequence anywhere.
class Utf8LineReader {
  public:
    // False once the bytes seen are not valid UTF-8; the lines are then unusable.
    bool feed(QByteArrayView bytes);
    // Ends the input: the text after the last line break becomes the last line.
    bool finish();
    QStringList take_lines();
    void reserve(qsizetype lines);

  private:
    bool add_line(QByteArrayView line);
    QStringList lines_;
    std::string carry_; // the start of a line that the previous piece cut
    bool pending_cr_ = false;
};
