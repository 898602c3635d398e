#include "core_ops.h"

#include "app/db_operations.h"
#include "search/rating.h"
#include "search/rating_cache.h"
#include "store/db_file.h"
#include "store/db_stamp.h"
#include "store/header_index.h"
#include "store/record_edit.h"
#include "store/result_row.h"
#include "store/trash_records.h"

#include <QDateTime>
#include <QFileInfo>

#include <string>

namespace {

const QDate bench_today(2024, 1, 15);

RecordEditInput edit_input(const QString& keys, const QStringList& body) {
    RecordEditInput in;
    in.keys_field = keys;
    in.editor_lines = body;
    in.today = bench_today;
    return in;
}

} // namespace

void index_and_rate(Workspace& ws) {
    if (ws.mode == Mode::Tasks)
        reload_tasks(ws, u"", {}, bench_today, u"", false);
    else
        reload_notes(ws, u"", u"", false);
}

LineStore load_lines(const QString& path) {
    return load_db_file(path, "windows-1251").lines;
}

void open_workspace(Workspace& ws, const QString& path, bool tasks) {
    ws.mode = tasks ? Mode::Tasks : Mode::Notes;
    (tasks ? ws.tasks : ws.notes).path = path;
    ws.clock = [] { return bench_today; };
    ws.backup_dir = QFileInfo(path).absolutePath() + QStringLiteral("/Backup/");
    ws.current_stamp() = take_db_stamp(path);
    ws.current_database().replace_lines(load_lines(path));
    index_and_rate(ws);
}

qsizetype load_index_rate(const QString& path) {
    Workspace ws;
    ws.current_database().replace_lines(load_lines(path));
    index_and_rate(ws);
    return ws.result_rows.size();
}

qsizetype keystroke(Workspace& ws, const QStringList& words, bool bodies) {
    ws.search_words = words;
    rerate_list(ws, words.join(u' '), bodies);
    return ws.result_rows.size();
}

long long count_keyword_starts(const Workspace& ws, const QStringList& words) {
    const std::vector<std::u16string> folded_words = fold_words(words);
    long long matches = 0;
    std::u16string folded;
    for (const QString& entry : std::as_const(ws.header_index)) {
        folded.clear();
        fold_into(read_heads_entry(entry).keys, folded);
        for (std::size_t p = 0; p < folded.size(); ++p) {
            if (p > 0 && folded[p - 1] != u' ')
                continue;
            for (const std::u16string& w : folded_words)
                matches += folded.compare(p, w.size(), w) == 0;
        }
    }
    return matches;
}

bool add_note(Workspace& ws, const QString& keys, const QStringList& body) {
    const RecordEditResult r = add_record(ws, edit_input(keys, body));
    return r.outcome == EditOutcome::Done && r.written.ok();
}

bool save_row(Workspace& ws, int row, const QString& keys, const QStringList& body) {
    const RecordEditResult r = save_record_on_show(ws, row, edit_input(keys, body));
    return r.outcome == EditOutcome::Done && r.written.ok();
}

bool delete_row(Workspace& ws, int row) {
    const RecordEditResult r = delete_record(ws, row, QString(), bench_today);
    return r.outcome == EditOutcome::Done && r.written.ok();
}

int row_of(const Workspace& ws, const QString& keys) {
    return SF_lv_ind_by_keys(ws.result_rows, keys);
}

bool trash_and_save_row(Workspace& ws, int row, const QStringList& body) {
    const RecordEditInput in = edit_input(ws.result_rows.at(row).keys, body);
    if (!trash_before_save(ws, row, in, "windows-1251", QDateTime::currentDateTime()).ok)
        return false;
    const RecordEditResult r = save_record_on_show(ws, row, in);
    return r.outcome == EditOutcome::Done && r.written.ok();
}

bool trash_and_delete_row(Workspace& ws, int row) {
    if (!trash_before_delete(ws, row, "windows-1251", QDateTime::currentDateTime()).ok)
        return false;
    return delete_row(ws, row);
}

qsizetype index_size(const Workspace& ws) {
    return ws.header_index.size();
}

int row_near_entry(const Workspace& ws, qsizetype entry) {
    int best = -1;
    qsizetype best_distance = 0;
    for (qsizetype row = 0; row < ws.result_rows.size(); ++row) {
        const qsizetype e = ws.result_rows.entry(row);
        if (e < 0)
            continue;
        // Entries after the wanted one come first, then those before it.
        const qsizetype distance = e >= entry ? e - entry : ws.header_index.size() + entry - e;
        if (best < 0 || distance < best_distance) {
            best = int(row);
            best_distance = distance;
        }
    }
    return best;
}
