#include "store/header_index.h"

#include "store/db_format.h"
#include "store/workspace.h"
#include "tasks/recurring.h"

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

HeadEntry read_heads_entry(QStringView entry) {
    HeadEntry out;
    const qsizetype hash = entry.lastIndexOf(u'#');
    out.header_text = hash < 0 ? entry : entry.first(hash);
    if (hash >= 0)
        out.line_text = entry.sliced(hash + 1);
    const HeaderParts parts = read_header_text(out.header_text);
    out.keys = parts.keys;
    out.options = parts.options;
    out.has_task_marker = parts.has_task_marker;
    return out;
}

QStringView header_text_of_line(QStringView line) {
    const QStringView text = trimmed_view(line).sliced(marker_length);
    return trimmed_view(text.first(std::min<qsizetype>(text.size(), max_header_text)));
}

QString heads_entry(QStringView line, qsizetype line_index) {
    const QStringView text = header_text_of_line(line);
    QString entry;
    entry.reserve(text.size() + 12);
    entry.append(text).append(u'#').append(QString::number(line_index));
    return entry;
}

void append_trailing_empty_line(LineStore& db) {
    if (!db.isEmpty() && !db.constLast().isEmpty())
        db.append(QString());
}

QStringList build_SFdb_heads(const LineStore& db, QStringView shift_header, QDate today) {
    QStringList heads;
    for (qsizetype i = 0; i < db.size(); ++i) {
        if (!is_header_line(db, i))
            continue;
        const QString text = db[i];
        const QStringView line = trimmed_view(text);
        if (!shift_header.isEmpty() && line == shift_header)
            heads.append(heads_entry(weekly_monthly_shift_one_task(line, today), i));
        else
            heads.append(heads_entry(line, i));
    }
    return heads;
}

namespace {

// The lookup candidate of a line: a note's trimmed line; a task's trimmed
// line up to its first task marker, trimmed again (empty without a marker).
QStringView lookup_candidate(QStringView trimmed_line, bool task_mode) {
    if (!task_mode)
        return trimmed_line;
    const qsizetype marker = trimmed_line.indexOf(task_marker);
    return marker < 0 ? QStringView() : trimmed_view(trimmed_line.first(marker));
}

} // namespace

void find_keys_db_beg_end_ind_by_keys(Workspace& ws, QStringView keys) {
    ws.db_beg_ind = -1;
    ws.db_end_ind = -1;
    const QString key = header_marker.toString() + trimmed(keys);
    const LineStore& db = ws.current_db();
    const bool task_mode = ws.task_mode == 1;
    for (qsizetype i = 0; i < db.size(); ++i) {
        // Only a header line can equal the key or end the record.
        if (!is_header_line(db, i))
            continue;
        const QString text = db[i];
        const QStringView line = trimmed_view(text);
        const QStringView candidate = lookup_candidate(line, task_mode);
        if (!candidate.isEmpty() && candidate == key) {
            ws.db_beg_ind = int(i);
        } else if (ws.db_beg_ind >= 0 && line.startsWith(header_marker)) {
            ws.db_end_ind = int(i - 1);
            return;
        }
    }
    if (ws.db_beg_ind >= 0)
        ws.db_end_ind = int(db.size() - 1);
}
