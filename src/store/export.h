#pragma once

#include "record/mode.h"
#include "store/db_file.h"
#include "store/result_row.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// The export listing's file name in the data folder.
inline constexpr QStringView export_file_name = u"hvdtmp.txt";

// A record as the listings give it: its keywords, a task's options (empty
// for a note) and its body lines less those holding the header marker.
struct ListedRecord {
    QString keys;
    QString options;
    QStringList body;
};

// The records the listings hold, in database order: every record of `db`
// with a blank `search_text`, otherwise those whose keywords are field 0 of a
// row of `result_rows`.
QList<ListedRecord> listed_records(const LineStore& db, Mode mode, QStringView search_text,
                                   const ResultRows& result_rows);

// The plain-text listing of the records of `db` (a notes database when
// `mode` is Notes, tasks when Tasks), in database order: for each exported
// record a line of 70 "=", its keywords, an empty line, then its body lines
// except those holding the header marker. With a blank `search_text` every
// record is exported, otherwise those whose keywords are field 0 of a row
// of `result_rows`.
QStringList export_listing(const LineStore& db, Mode mode, QStringView search_text,
                           const ResultRows& result_rows);

// Writes the listing over `path`, CR LF after every line, as UTF-8. The
// listing holds the records of `db_path`, so it is no more readable to others
// than that file; a link at `path` is replaced, never written through.
WriteResult write_export_listing(const QString& path, const QStringList& listing,
                                 const QString& db_path);
