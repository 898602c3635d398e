#pragma once

#include "store/db_stamp.h"
#include "store/line_store.h"
#include "store/read_open.h"
#include "store/safe_write.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <string>

enum class LoadStatus {
    Ok,
    Missing,
    Unreadable, // the file exists but reading it failed; `error` says why
    Refused,    // not read on purpose; `error` is the whole message for the user
};

struct LoadResult {
    LoadStatus status = LoadStatus::Missing;
    LineStore lines;
    QString error; // why an existing file could not be read
    // A non-empty file without a single header line, or with a NUL byte in
    // its first 64 KB: most likely no database at all (a picture, a text).
    bool looks_foreign = false;
    // Not one header line: a file Halvedon never wrote. A NUL alone can be a
    // record's own, so the start-up keeps a configured database that has one.
    bool no_header = false;
    // With Ok: the stamp of the bytes read, as take_db_stamp gives it.
    DbStamp stamp;
};

// Reads a database file's bytes into memory of its own and splits them into
// lines (LineStore::from_bytes has the rules). `legacy_codec` is the code page
// for lines that are not valid UTF-8.
// Refused without reading, and without ever blocking: a folder, a named pipe,
// a device or a socket (or a link to one), and a file larger than
// max_db_file_bytes. A file that does not fit in the memory left is refused too.
LoadResult load_db_file(const QString& path, const QByteArray& legacy_codec);

// Whether a version of a database found on disk can be taken as the file's
// content. An empty file, or one holding only the first bytes of the version
// the program last read or wrote, is most likely being written or was cut
// short by another program: it is never merged or reloaded as it is.
enum class Wholeness { Whole, Empty, Cut };
Wholeness version_wholeness(QByteArrayView on_disk, QByteArrayView last_known);
Wholeness version_wholeness(const LineStore& on_disk, const LineStore& last_known);

// Whether a file that looks_foreign is opened: only after the user said so.
enum class ForeignFile { Ask, Accept };
QString foreign_file_question(const QString& path);

using WriteResult = SafeWriteResult;

// The bytes of a file holding `lines` as one text: every line followed by
// CR LF, in `codec` ("" = UTF-8). `codec` becomes "" when the legacy code page
// cannot hold some character and the text is encoded as UTF-8 instead. The
// program writes through LineStore; this whole-text encoding stays as the
// reference the tests hold the store's bytes against.
QByteArray encode_db_lines(const QStringList& lines, QByteArray& codec);

// Streams the store's bytes (LineStore::write_to) through write_file_safely:
// the old file stays whole when anything fails.
WriteResult write_db_file(const QString& path, const LineStore& lines,
                          const SafeWriteOptions& options = {});

// The line rules alone, for text already decoded.
QStringList split_db_lines(QStringView text);
