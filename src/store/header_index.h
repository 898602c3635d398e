#pragma once

#include "record/mode.h"
#include "store/db_change.h"
#include "store/line_store.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <vector>

// The parts of a header text (what follows the header marker): keywords before
// the first task marker, trimmed; options after it. A header without the task
// marker has only keywords.
struct HeaderParts {
    QStringView keys;
    QStringView options;
    bool has_task_marker = false;
};
HeaderParts read_header_text(QStringView header_text);

// One entry of the header index: a header line's text after the marker and
// the line's position in its database.
struct HeaderEntry {
    QString header_text;
    qsizetype line = -1;

    HeaderParts parts() const { return read_header_text(header_text); }
    QStringView keys() const { return parts().keys; }
    friend bool operator==(const HeaderEntry&, const HeaderEntry&) = default;
};

// One entry per header line of a database, in line order.
using HeaderIndex = QList<HeaderEntry>;

// Only this many characters after the header marker reach the index.
inline constexpr int max_header_text = 999;

// The header text of a line that passes the trimmed header test: marker
// dropped, cut to max_header_text characters, trimmed.
QStringView header_text_of_line(QStringView line);

// The entry of a header line at position `line_index`.
HeaderEntry header_entry(QStringView line, qsizetype line_index);

// After an index build the list ends with an empty line.
void append_trailing_empty_line(LineStore& db);

// One entry per header line, in line order. A trimmed line equal to
// `shift_header` is indexed as its recurring shift for `today`; `db` itself is
// not changed.
HeaderIndex build_header_index(const LineStore& db, QStringView shift_header = {},
                               QDate today = {});

// The first and last line of the record whose keywords equal `keys` trimmed
// (case matters), -1 each when there is none.
struct RecordLines {
    int begin = -1;
    int end = -1;
};
RecordLines record_lines_with_keys(const LineStore& db, Mode mode, QStringView keys);

// Brings `heads`, built from `db` as it was before `change`, to what
// build_header_index(db, shift_header, today) gives now, touching only the
// entries of the changed lines (and renumbering the entries after a removal).
// `old_shift_header` is the shift header the index was built with. Returns,
// for each entry, the position it had before, or -1 for an entry made anew.
std::vector<qsizetype> update_header_index(HeaderIndex& heads, const LineStore& db,
                                           const DbChange& change, QStringView shift_header,
                                           QStringView old_shift_header, QDate today);

// The keywords of the index entries, counted, so that a duplicate is found
// without a scan. Kept beside the index and rebuilt when it is stale.
struct HeadsKeys {
    HeaderIndex heads; // the index this was built from
    QHash<QString, int> count;
    bool built_from(const HeaderIndex& list) const {
        return list.size() == heads.size() && list.constData() == heads.constData();
    }
};
std::shared_ptr<HeadsKeys> build_heads_keys(const HeaderIndex& heads);
// The counts for `heads`, which update_header_index made from keys.heads and
// gave `from_old` for.
void update_heads_keys(HeadsKeys& keys, const HeaderIndex& heads,
                       const std::vector<qsizetype>& from_old);
