#pragma once

#include "store/db_file.h"
#include "store/db_stamp.h"
#include "store/header_index.h"
#include "store/session.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

// Appends `import_list` whole to the database of the current mode. An
// imported header whose name (header marker and keywords) is already held by
// the database, compared without case by the user's locale, gets "+" appended
// until it is new; only such new names join the set. In tasks mode the
// recurring-task pass then runs over the whole list as of `today`. Returns
// what changed, for the index.
DbChange import_lines(Session& session, const LineStore& import_list, QDate today);

// Appends `lines` to `db`, renamed as import_lines renames them.
void append_renamed(LineStore& db, const LineStore& lines, bool tasks);

// Imported: the lines are in the list, whatever became of the write.
// Question: nothing imported; `message` asks whether to import a file that
// does not look like a database (Yes imports it with ForeignFile::Accept).
enum class ImportStatus { Imported, Unreadable, Question };

struct ImportResult {
    ImportStatus status = ImportStatus::Imported;
    QString message;       // why nothing was imported (Unreadable)
    DbWriteResult written; // Imported: the write of the database
    DbChange change;       // Imported: what the list gained, for the index
};

// Reads `path` and imports its lines, then writes the current database over
// its file. A file that looks foreign (store/db_file.h) is imported only with
// ForeignFile::Accept. A file that is missing or cannot be read imports nothing and
// leaves the database and its file untouched; so does a database whose own
// file could not be read (current_db_unreadable), which is never written over.
ImportResult import_file(Session& session, const QString& path, const QByteArray& legacy_codec,
                         QDate today, ForeignFile foreign = ForeignFile::Ask);
