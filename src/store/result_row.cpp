/*
 * Builds result rows and keeps their order as numbers in rows_, so rows handed over by assign()
 * and rows added by append() form one list. assign() empties everything first, so appended rows
 * have to come after it.
 */
#include "store/result_row.h"

#include "record/task_options.h"

ResultRow make_result_row(QString keys, QString days_left, QString options, int line) {
    ResultRow row;
    row.keys = std::move(keys);
    row.days_left = std::move(days_left);
    row.options = std::move(options);
    row.line = line;
    // Notes have no options; parsing only tasks' keeps a note list cheap.
    if (!row.options.isEmpty())
        if (const std::optional<TaskOptions> task = TaskOptions::parse(row.options))
            row.status = task->status;
    return row;
}

void ResultRows::clear() {
    shared_.clear();
    own_.clear();
    own_entry_.clear();
    rows_.clear();
}

void ResultRows::assign(const QList<ResultRow>& index_rows, std::vector<int> entries) {
    clear();
    shared_ = index_rows;
    rows_ = std::move(entries);
}

void ResultRows::append(const ResultRow& row, int entry) {
    // The complement is always negative: the first own row is stored as -1, the second as -2. The
    // size is read before own_ grows.
    rows_.push_back(~int(own_.size()));
    own_.append(row);
    own_entry_.push_back(entry);
}

QList<ResultRow> ResultRows::list() const {
    QList<ResultRow> out;
    out.reserve(size());
    for (const ResultRow& row : *this)
        out.append(row);
    return out;
}
