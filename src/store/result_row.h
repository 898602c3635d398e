#pragma once

#include <QString>
#include <QStringView>

// The text of a result row in ws.lv_rows. The rows live in the Workspace, so
// edits that find a record by its row read them here, below the rating pass
// that writes them.
// Result row fields in use: 0 keywords, 1 days-left text, 4 task options,
// 5 header line number.
inline constexpr int lv_field_count = 9;
struct RowView {
    QString keys;
    QString days_left;
    QString options;
    int line = -1;
};
RowView read_lv_row(QStringView row);
QString make_lv_row(const QString& keys, const QString& days_left, const QString& options,
                    const QString& line_text);

// `row`, as make_lv_row made it, with the header line number `line_text`.
QString renumber_lv_row(const QString& row, QStringView line_text);
