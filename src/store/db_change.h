#pragma once

#include <QtGlobal>

#include <vector>

// What an edit did to a line list, for the index to follow: `removed_count`
// lines taken out at `removed_at` (numbered as before), then the lines from
// `appended_from` on appended (numbered as now), and the lines `replaced`
// changed in place (numbered as now). Every edit of the program fits this:
// a save takes a record out and appends it, an import appends and re-evaluates
// the tasks.
struct DbChange {
    qsizetype removed_at = -1;
    qsizetype removed_count = 0;
    qsizetype appended_from = -1;
    std::vector<qsizetype> replaced;

    bool empty() const { return removed_count == 0 && appended_from < 0 && replaced.empty(); }
    void append_from(qsizetype line) {
        if (appended_from < 0 || line < appended_from)
            appended_from = line;
    }
    void add_replaced(const std::vector<qsizetype>& lines) {
        replaced.insert(replaced.end(), lines.begin(), lines.end());
    }
};
