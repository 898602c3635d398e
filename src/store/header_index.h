#pragma once

#include "store/line_store.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>

struct Workspace;

// The parts of a header text (what follows the header marker): keywords before
// the first task marker, trimmed; options after it. A header without the task
// marker has only keywords.
struct HeaderParts {
    QStringView keys;
    QStringView options;
    bool has_task_marker = false;
};
HeaderParts read_header_text(QStringView header_text);

// An index entry is "header text#line". The line number follows the last "#";
// the header text (which may hold "#" itself) stands before it. Every reader of
// entries goes through this.
struct HeadEntry {
    QStringView header_text;
    QStringView line_text;
    QStringView keys;
    QStringView options;
    bool has_task_marker = false;
};
HeadEntry read_heads_entry(QStringView entry);

// Only this many characters after the header marker reach the index.
inline constexpr int max_header_text = 999;

// The header text of a line that passes the trimmed header test: marker
// dropped, cut to max_header_text characters, trimmed.
QStringView header_text_of_line(QStringView line);

// "header text#line" for a header line at position `line_index`.
QString heads_entry(QStringView line, qsizetype line_index);

// After an index build the list ends with an empty line.
void append_trailing_empty_line(LineStore& db);

// One entry per header line, in line order. A trimmed line equal to
// `shift_header` is indexed as its recurring shift for `today`; `db` itself is
// not changed.
QStringList build_SFdb_heads(const LineStore& db, QStringView shift_header = {}, QDate today = {});

// Finds the record of the current mode's database whose keywords equal `keys`
// trimmed (case matters) and sets ws.db_beg_ind / ws.db_end_ind, -1 when absent.
void find_keys_db_beg_end_ind_by_keys(Workspace& ws, QStringView keys);
