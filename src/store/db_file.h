#pragma once

#include "store/line_store.h"
#include "store/safe_write.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <string>

enum class LoadStatus { Ok, Missing, Unreadable };

struct LoadResult {
    LoadStatus status = LoadStatus::Missing;
    LineStore lines;
    QString error; // why an existing file could not be read
};

// Reads a database file's bytes into memory of its own and splits them into
// lines (LineStore::from_bytes has the rules). `legacy_codec` is the code page
// for lines that are not valid UTF-8.
LoadResult load_db_file(const QString& path, const QByteArray& legacy_codec);

using WriteResult = SafeWriteResult;

// The bytes of a file holding `lines` as one text: every line followed by
// CR LF, in `codec` ("" = UTF-8). `codec` becomes "" when the legacy code page
// cannot hold some character and the text is encoded as UTF-8 instead. Files
// written as a whole, such as the export listing, are made this way.
QByteArray encode_db_lines(const QStringList& lines, QByteArray& codec);

// Writes the store's bytes (LineStore::write_to) through write_file_safely:
// the old file stays whole when anything fails.
WriteResult write_db_file(const QString& path, const LineStore& lines,
                          const SafeWriteOptions& options = {});

// The line rules alone, for text already decoded.
QStringList split_db_lines(QStringView text);
