/*
 * Copies a record out of the line list when it is opened and finds it again once the list has
 * changed, by keywords first and then by header and body. Keywords, header and body stay as
 * opened, as the measure for later lookups, while line and place among equal keywords are
 * refreshed. Counting that place relies on the line still matching the index, so it comes before a
 * lookup that must tell equal keywords apart.
 */
#include "store/record_on_show.h"

#include "store/db_format.h"
#include "store/header_index.h"

#include <algorithm>
#include <vector>

namespace {

// Empty lines at a record's end only part it from the next one: a save or a
// merge adds or drops them.
QStringList without_trailing_empty(QStringList lines) {
    while (!lines.isEmpty() && trimmed_view(lines.constLast()).isEmpty())
        lines.removeLast();
    return lines;
}

// The result is inclusive and takes in empty lines before the next header; a header with nothing
// after it is its own last line.
int last_line_of_record(const LineStore& db, int begin) {
    for (qsizetype i = qsizetype(begin) + 1; i < db.size(); ++i)
        if (is_header_line(db, i))
            return int(i - 1);
    return int(db.size() - 1);
}

QString index_keys_of_header(QStringView line) {
    return read_header_text(header_text_of_line(line)).keys.toString();
}

// The range check lets a hint of -1, or one past the end of a shortened list, fail instead of
// being read.
bool header_with_keys(const LineStore& db, int line, QStringView keys) {
    return line >= 0 && line < db.size() && is_header_line(db, line) &&
           index_keys_of_header(db.at(line)) == keys;
}

bool as_opened(const LineStore& db, int begin, int end, const RecordOnShow& on_show) {
    return db.at(begin) == on_show.header &&
           without_trailing_empty(db.mid(begin + 1, end - begin)) ==
               without_trailing_empty(on_show.body);
}

std::vector<int> headers_with_keys(const LineStore& db, QStringView keys) {
    std::vector<int> found;
    for (qsizetype i = 0; i < db.size(); ++i)
        if (is_header_line(db, i) && index_keys_of_header(db.at(i)) == keys)
            found.push_back(int(i));
    return found;
}

} // namespace

QString full_keys_of_header(QStringView line) {
    const QStringView text = trimmed_view(line);
    if (!text.startsWith(header_marker))
        return {};
    return read_header_text(text.sliced(marker_length)).keys.toString();
}

QString full_options_of_header(QStringView line) {
    const QStringView text = trimmed_view(line);
    if (!text.startsWith(header_marker))
        return {};
    return read_header_text(text.sliced(marker_length)).options.toString();
}

QString RecordOnShow::full_keys() const {
    return full_keys_of_header(header);
}

RecordOnShow record_on_show_at(const LineStore& db, int header_line) {
    RecordOnShow on_show;
    if (header_line < 0 || header_line >= db.size() || !is_header_line(db, header_line))
        return on_show;
    on_show.header = db.at(header_line);
    on_show.keys = index_keys_of_header(on_show.header);
    on_show.line = header_line;
    const int end = last_line_of_record(db, header_line);
    on_show.body = db.mid(header_line + 1, end - header_line);
    // Takes off one separator line at most; a last line holding blanks stays in the body.
    if (!on_show.body.isEmpty() && on_show.body.constLast().isEmpty())
        on_show.body.removeLast();
    return on_show;
}

RecordPlace find_record_on_show(const LineStore& db, const RecordOnShow& on_show) {
    if (on_show.isEmpty())
        return {};
    if (header_with_keys(db, on_show.line, on_show.keys)) {
        const int end = last_line_of_record(db, on_show.line);
        // A differing record at the hint is not reported as changed yet: another one with the same
        // keywords may have moved onto that line.
        if (as_opened(db, on_show.line, end, on_show))
            return {RecordFound::Unchanged, on_show.line, end, on_show.occurrence};
    }
    const std::vector<int> same_keys = headers_with_keys(db, on_show.keys);
    const auto place = [&](RecordFound found, size_t i) {
        return RecordPlace{found, same_keys[i], last_line_of_record(db, same_keys[i]), int(i)};
    };
    const bool counted = on_show.with_same_keys > 0;
    // Uncounted, it was taken for the only one with its keywords.
    const size_t at = counted ? size_t(on_show.occurrence) : 0;
    const size_t count = counted ? size_t(on_show.with_same_keys) : 1;
    if (at < same_keys.size()) {
        const RecordPlace own = place(RecordFound::Unchanged, at);
        if (as_opened(db, own.begin, own.end, on_show))
            return own;
    }
    // Records with these keywords came or went: the one as opened, wherever it is now.
    if (same_keys.size() != count)
        for (size_t i = 0; i < same_keys.size(); ++i) {
            const RecordPlace other = place(RecordFound::Unchanged, i);
            if (as_opened(db, other.begin, other.end, on_show))
                return other;
        }
    // Uncounted, a changed record is accepted only when no other shares its keywords; among
    // several its place is unknown, so it counts as gone.
    if (at < same_keys.size() && (counted || same_keys.size() == 1))
        return place(RecordFound::Changed, at);
    return {};
}

void place_among_equal_keys(RecordOnShow& on_show, const HeaderIndex& heads) {
    on_show.occurrence = 0;
    on_show.with_same_keys = 0;
    for (const HeaderEntry& entry : heads) {
        // Most entries differ in their first characters: a cheap test first.
        if (!entry.header_text.startsWith(on_show.keys))
            continue;
        if (entry.keys() != on_show.keys)
            continue;
        if (entry.line == on_show.line)
            on_show.occurrence = on_show.with_same_keys;
        ++on_show.with_same_keys;
    }
    if (on_show.with_same_keys == 0)
        on_show.with_same_keys = 1; // not in the index: the only one
}

void follow_record_on_show(RecordOnShow& on_show, const LineStore& db) {
    const RecordPlace place = find_record_on_show(db, on_show);
    if (place.found == RecordFound::Gone)
        return;
    on_show.line = place.begin;
    // An uncounted record stays at 0, which the lookup reads as not yet counted.
    if (on_show.with_same_keys > 0) {
        on_show.occurrence = place.occurrence;
        on_show.with_same_keys = int(headers_with_keys(db, on_show.keys).size());
    }
}
