/*
 * Finds the header lines of a database and keeps an index of them, with keyword counts beside it.
 * build_header_index reads every line, while update_header_index patches an index after a change
 * and returns a map from new entries to old positions, which update_heads_keys turns into count
 * changes. The patching needs the entries sorted by line number, since positions are found by
 * binary search. The map is edited in step with the index throughout.
 */
#include "store/header_index.h"

#include "store/db_format.h"
#include "store/repeating_tasks.h"

// The parts are views into `header_text`, so its string must outlive them. Only the first marker
// splits: a second one stays in the options, which are not trimmed.
HeaderParts read_header_text(QStringView header_text) {
    HeaderParts parts;
    const qsizetype marker = header_text.indexOf(task_marker);
    if (marker < 0) {
        parts.keys = trimmed_view(header_text);
        return parts;
    }
    parts.keys = trimmed_view(header_text.first(marker));
    parts.options = header_text.sliced(marker + task_marker.size());
    parts.has_task_marker = true;
    return parts;
}

QStringView header_text_of_line(QStringView line) {
    // Trimming first puts the marker at position 0. The line must be a header, since `sliced`
    // needs at least marker_length characters.
    const QStringView text = trimmed_view(line).sliced(marker_length);
    // Blanks right after the marker count towards the limit, because the cut comes before the
    // trim.
    return trimmed_view(text.first(std::min<qsizetype>(text.size(), max_header_text)));
}

HeaderEntry header_entry(QStringView line, qsizetype line_index) {
    return {header_text_of_line(line).toString(), line_index};
}

// A list without lines stays so, and a second call adds nothing because the last line is then
// already empty.
void append_trailing_empty_line(LineStore& db) {
    if (!db.isEmpty() && !db.constLast().isEmpty())
        db.append(QString());
}

HeaderIndex build_header_index(const LineStore& db, QStringView shift_header, QDate today) {
    HeaderIndex heads;
    for (qsizetype i = 0; i < db.size(); ++i) {
        if (!is_header_line(db, i))
            continue;
        // `line` is a view, so the text needs a named string that lives through the indexing
        // below.
        const QString text = db[i];
        const QStringView line = trimmed_view(text);
        if (!shift_header.isEmpty() && line == shift_header)
            heads.append(header_entry(weekly_monthly_shift_one_task(line, today), i));
        else
            heads.append(header_entry(line, i));
    }
    return heads;
}

namespace {

// The lookup candidate of a line: a note's trimmed line; a task's trimmed
// line up to its first task marker, trimmed again (empty without a marker).
QStringView lookup_candidate(QStringView trimmed_line, bool tasks) {
    if (!tasks)
        return trimmed_line;
    const qsizetype marker = trimmed_line.indexOf(task_marker);
    return marker < 0 ? QStringView() : trimmed_view(trimmed_line.first(marker));
}

} // namespace

RecordLines record_lines_with_keys(const LineStore& db, Mode mode, QStringView keys) {
    RecordLines found;
    // The key is compared with the database line itself and not with index text, so keywords
    // beyond max_header_text count too.
    const QString key = header_marker.toString() + trimmed(keys);
    const bool tasks = mode == Mode::Tasks;
    for (qsizetype i = 0; i < db.size(); ++i) {
        // Only a header line can equal the key or end the record.
        if (!is_header_line(db, i))
            continue;
        const QString text = db[i];
        const QStringView line = trimmed_view(text);
        const QStringView candidate = lookup_candidate(line, tasks);
        if (!candidate.isEmpty() && candidate == key) {
            found.begin = int(i);
        } else if (found.begin >= 0 && line.startsWith(header_marker)) {
            found.end = int(i - 1);
            return found;
        }
    }
    // No header followed the match, so the record runs to the last line of the database.
    if (found.begin >= 0)
        found.end = int(db.size() - 1);
    return found;
}

namespace {

// First entry whose header line is at `line` or after.
qsizetype first_entry_from(const HeaderIndex& heads, qsizetype line) {
    qsizetype lo = 0, hi = heads.size();
    while (lo < hi) {
        const qsizetype mid = lo + (hi - lo) / 2;
        if (heads[mid].line < line)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

HeaderEntry entry_of_line(const LineStore& db, qsizetype line, QStringView shift_header,
                          QDate today) {
    const QString text = db[line];
    const QStringView trimmed_line = trimmed_view(text);
    if (!shift_header.isEmpty() && trimmed_line == shift_header)
        return header_entry(weekly_monthly_shift_one_task(trimmed_line, today), line);
    return header_entry(trimmed_line, line);
}

void remove_lines(HeaderIndex& heads, std::vector<qsizetype>& from_old, qsizetype at,
                  qsizetype count) {
    // Both bounds are looked up in the old numbering, before anything moves. With headers at 2, 5
    // and 9, removing 3 lines at 4 drops the entry of 5 and renumbers 9 to 6.
    const qsizetype first = first_entry_from(heads, at);
    const qsizetype end = first_entry_from(heads, at + count);
    heads.remove(first, end - first);
    from_old.erase(from_old.begin() + first, from_old.begin() + end);
    for (qsizetype i = first; i < heads.size(); ++i)
        heads[i].line -= count;
}

void append_lines(HeaderIndex& heads, std::vector<qsizetype>& from_old, const LineStore& db,
                  qsizetype from, QStringView shift_header, QDate today) {
    // Entries at or after `from` are dropped before the tail is read, so no line gets two entries.
    const qsizetype first = first_entry_from(heads, from);
    heads.remove(first, heads.size() - first);
    from_old.resize(first);
    for (qsizetype line = from; line < db.size(); ++line)
        if (is_header_trimmed(db[line])) {
            heads.append(entry_of_line(db, line, shift_header, today));
            from_old.push_back(-1);
        }
}

// The entry of `line` as the line now reads; the line may have become a
// header or stopped being one.
void refresh_line(HeaderIndex& heads, std::vector<qsizetype>& from_old, const LineStore& db,
                  qsizetype line, QStringView shift_header, QDate today) {
    // This is the place of the line's entry, or where a new one must go to keep the line order.
    const qsizetype at = first_entry_from(heads, line);
    const bool listed = at < heads.size() && heads[at].line == line;
    const bool header = line < db.size() && is_header_trimmed(db[line]);
    if (listed && header) {
        HeaderEntry entry = entry_of_line(db, line, shift_header, today);
        // An entry that reads the same keeps its old position, so its keywords are not counted
        // again.
        if (entry != heads[at]) {
            heads[at] = std::move(entry);
            from_old[at] = -1;
        }
    } else if (listed) {
        heads.remove(at);
        from_old.erase(from_old.begin() + at);
    } else if (header) {
        heads.insert(at, entry_of_line(db, line, shift_header, today));
        from_old.insert(from_old.begin() + at, -1);
    }
}

// Lines whose entry a shift header decides: those whose trimmed text is it.
void lines_of_shift_header(const HeaderIndex& heads, const LineStore& db, QStringView header,
                           std::vector<qsizetype>& lines) {
    // header_text_of_line drops the marker unseen, so a text without one must not reach it.
    if (header.isEmpty() || !header.startsWith(header_marker))
        return;
    const QStringView keys = read_header_text(header_text_of_line(header)).keys;
    for (const HeaderEntry& entry : heads) {
        // Comparing keywords first spares reading most lines from the database. It relies on a
        // shifted entry having the same keywords as its line.
        if (entry.keys() != keys)
            continue;
        if (entry.line < db.size() && trimmed_view(db[entry.line]) == header)
            lines.push_back(entry.line);
    }
}

} // namespace

std::vector<qsizetype> update_header_index(HeaderIndex& heads, const LineStore& db,
                                           const DbChange& change, QStringView shift_header,
                                           QStringView old_shift_header, QDate today) {
    // Each entry starts out as its own old position; the steps below erase, insert or set -1
    // alongside the index.
    std::vector<qsizetype> from_old(heads.size());
    for (qsizetype i = 0; i < heads.size(); ++i)
        from_old[i] = i;
    // The removal goes first because `db` already lacks those lines: only after renumbering do the
    // entries match its positions, which the later steps use.
    if (change.removed_count > 0)
        remove_lines(heads, from_old, change.removed_at, change.removed_count);
    // The entries the old shift header shifted read their line again.
    std::vector<qsizetype> lines = change.replaced;
    if (old_shift_header != shift_header) {
        lines_of_shift_header(heads, db, old_shift_header, lines);
        lines_of_shift_header(heads, db, shift_header, lines);
    }
    if (change.appended_from >= 0)
        append_lines(heads, from_old, db, change.appended_from, shift_header, today);
    // Lines from `appended_from` on were just read by append_lines and need no second look.
    for (qsizetype line : lines)
        if (change.appended_from < 0 || line < change.appended_from)
            refresh_line(heads, from_old, db, line, shift_header, today);
    return from_old;
}

std::shared_ptr<HeadsKeys> build_heads_keys(const HeaderIndex& heads) {
    auto keys = std::make_shared<HeadsKeys>();
    // The copy shares its data with `heads` until one of them is modified; built_from tells by
    // that shared pointer whether the counts are current.
    keys->heads = heads;
    keys->count.reserve(heads.size());
    for (const HeaderEntry& entry : heads)
        ++keys->count[entry.keys().toString()];
    return keys;
}

// New entries are counted before dropped ones are taken off, so an entry made anew with the same
// keywords goes from 1 to 2 and back to 1 and its key is never removed in between.
void update_heads_keys(HeadsKeys& keys, const HeaderIndex& heads,
                       const std::vector<qsizetype>& from_old) {
    std::vector<bool> kept(keys.heads.size(), false);
    for (qsizetype i = 0; i < heads.size(); ++i)
        if (from_old[i] >= 0)
            kept[from_old[i]] = true;
        else
            ++keys.count[heads[i].keys().toString()];
    for (qsizetype j = 0; j < keys.heads.size(); ++j)
        if (!kept[j]) {
            const QString key = keys.heads[j].keys().toString();
            if (--keys.count[key] == 0)
                keys.count.remove(key);
        }
    // The old list is replaced last, as the loop above still reads the dropped keywords from it.
    keys.heads = heads;
}
