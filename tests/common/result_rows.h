#pragma once

#include "search/rating.h"
#include "store/header_index.h"
#include "store/session.h"

#include <QList>
#include <QMap>
#include <QStringList>

// The keywords of every result row, in row order.
inline QStringList row_keys(const ResultRows& result_rows) {
    QStringList keys;
    for (const ResultRow& row : result_rows)
        keys << row.keys;
    return keys;
}

// The rows of the records with `keys`, in the order of their header lines,
// which tells records with equal keywords apart.
inline QList<int> rows_of(const ResultRows& result_rows, const QString& keys) {
    QMap<int, int> by_line;
    for (int i = 0; i < result_rows.size(); ++i) {
        const ResultRow& v = result_rows[i];
        if (v.keys == keys)
            by_line.insert(v.line, i);
    }
    return by_line.values();
}

// The first result row whose entry is not the index entry of its own record
// (same keywords, same header line), described; empty when every row's is.
inline QString wrong_row_entry(const Session& session) {
    for (qsizetype i = 0; i < session.result_rows.size(); ++i) {
        const ResultRow& row = session.result_rows[i];
        const int entry = session.result_rows.entry(i);
        if (entry < 0 || entry >= session.header_index.size())
            return QStringLiteral("row %1 (%2): entry %3").arg(i).arg(row.keys).arg(entry);
        const HeaderEntry& e = session.header_index.at(entry);
        if (e.keys() != row.keys || e.line != row.line)
            return QStringLiteral("row %1 (%2): entry %3 is %4 at line %5")
                .arg(i)
                .arg(row.keys)
                .arg(entry)
                .arg(e.header_text)
                .arg(e.line);
    }
    return {};
}
