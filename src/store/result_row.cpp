#include "store/result_row.h"

#include "tasks/comma_text.h"

RowView read_lv_row(QStringView row) {
    const QStringList fields = comma_split(row);
    RowView view;
    view.keys = fields.value(0);
    view.days_left = fields.value(1);
    view.options = fields.value(4);
    bool ok = false;
    const int line = fields.value(5).toInt(&ok);
    view.line = ok ? line : -1;
    return view;
}

QString make_lv_row(const QString& keys, const QString& days_left, const QString& options,
                    const QString& line_text) {
    QStringList fields(lv_field_count);
    fields[0] = keys;
    fields[1] = days_left;
    fields[4] = options;
    fields[5] = line_text;
    return comma_join(fields);
}
