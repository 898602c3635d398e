#include "store/result_row.h"

#include "record/comma_text.h"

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

QString renumber_lv_row(const QString& row, QStringView line_text) {
    // The line number is field 5 of 9 and the last three are empty, so the
    // row ends in ",<digits>,,," and no field after it needs quotes.
    const qsizetype tail = row.size() - 3;
    const qsizetype comma = tail > 0 ? row.lastIndexOf(u',', tail - 1) : -1;
    if (comma < 0 || !QStringView(row).sliced(tail).startsWith(u",,,")) {
        const RowView view = read_lv_row(row);
        return make_lv_row(view.keys, view.days_left, view.options, line_text.toString());
    }
    QString out;
    out.reserve(comma + 1 + line_text.size() + 3);
    out.append(QStringView(row).first(comma + 1)).append(line_text).append(u",,,");
    return out;
}

void ResultRows::clear() {
    shared_.clear();
    own_.clear();
    own_entry_.clear();
    rows_.clear();
}

void ResultRows::assign(const QStringList& texts, std::vector<int> entries) {
    clear();
    shared_ = texts;
    rows_ = std::move(entries);
}

void ResultRows::append(const QString& text, int entry) {
    rows_.push_back(~int(own_.size()));
    own_.append(text);
    own_entry_.push_back(entry);
}

QStringList ResultRows::texts() const {
    QStringList out;
    out.reserve(size());
    for (const QString& row : *this)
        out.append(row);
    return out;
}
