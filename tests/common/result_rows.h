#pragma once

#include "search/rating.h"

#include <QList>
#include <QMap>
#include <QStringList>

// The keywords of every result row, in row order.
inline QStringList row_keys(const QStringList& lv_rows) {
    QStringList keys;
    for (const QString& row : lv_rows)
        keys << read_lv_row(row).keys;
    return keys;
}

// The rows of the records with `keys`, in the order of their header lines,
// which tells records with equal keywords apart.
inline QList<int> rows_of(const QStringList& lv_rows, const QString& keys) {
    QMap<int, int> by_line;
    for (int i = 0; i < lv_rows.size(); ++i) {
        const RowView v = read_lv_row(lv_rows[i]);
        if (v.keys == keys)
            by_line.insert(v.line, i);
    }
    return by_line.values();
}
