/*
 * Picks whole records out of a database's lines and lays them out as plain text. listed_records
 * walks the lines once, decides at each header whether its record is wanted and gathers body lines
 * until the next one; export_listing formats those records, and write_export_listing stores such a
 * text. The choice goes by keywords alone, so records that share a result row's keywords are
 * listed together.
 */
#include "store/export.h"

#include "store/db_format.h"
#include "store/header_index.h"
#include "store/result_row.h"

#include <QSet>

namespace {

QSet<QString> listed_keywords(const ResultRows& result_rows) {
    QSet<QString> keys;
    for (const ResultRow& row : result_rows)
        keys.insert(row.keys);
    return keys;
}

// The keywords of a stored header line: the header text, and in a task
// header only the part before the task marker.
QString header_keywords(QStringView line, bool tasks) {
    // The line is cut to max_header_text before the task marker is looked for, so a marker beyond
    // the cut does not end the keywords.
    const QStringView text = header_text_of_line(line);
    return (tasks ? read_header_text(text).keys : text).toString();
}

} // namespace

QList<ListedRecord> listed_records(const LineStore& db, Mode mode, QStringView search_text,
                                   const ResultRows& result_rows) {
    const bool all = trimmed_view(search_text).isEmpty();
    const QSet<QString> listed = all ? QSet<QString>() : listed_keywords(result_rows);
    QList<ListedRecord> records;
    // Lines before the first header belong to no record and are skipped. This also keeps
    // `records.last()` valid, as `include` turns true only together with an append.
    bool include = false;
    for (const QString& line : db) {
        if (is_header_stored(line)) {
            const QString keywords = header_keywords(line, mode == Mode::Tasks);
            include = all || listed.contains(keywords);
            if (include) {
                const QStringView text = header_text_of_line(line);
                records.append(
                    {keywords,
                     mode == Mode::Tasks ? read_header_text(text).options.toString() : QString(),
                     {}});
            }
        } else if (include && !line.contains(header_marker)) {
            records.last().body << line;
        }
    }
    return records;
}

QStringList export_listing(const LineStore& db, Mode mode, QStringView search_text,
                           const ResultRows& result_rows) {
    const QString separator(70, QLatin1Char('='));
    QStringList listing;
    for (const ListedRecord& record : listed_records(db, mode, search_text, result_rows))
        listing << separator << record.keys << QString() << record.body;
    return listing;
}

WriteResult write_export_listing(const QString& path, const QStringList& listing,
                                 const QString& db_path) {
    SafeWriteOptions options;
    options.mode = file_mode(db_path);
    options.replace_link = true;
    return write_db_file(path, LineStore(listing), options);
}
