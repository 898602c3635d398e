/*
 * Wraps the core's loading, rating, searching and editing for the benchmarks and reduces the
 * results to counts and success flags. open_session prepares a session, and the searches and edits
 * then work on the index and result rows it built. An edit or a new rating can change the rows, so
 * a row number has to be looked up again before the next edit.
 */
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

// Rating, session clock and edit input share one fixed day, so the work does not vary with the day
// of the run.
const QDate bench_today(2024, 1, 15);

RecordEditInput edit_input(const QString& keys, const QStringList& body) {
    RecordEditInput in;
    in.keys_field = keys;
    in.editor_lines = body;
    in.today = bench_today;
    return in;
}

} // namespace

void index_and_rate(Session& session) {
    if (session.mode == Mode::Tasks)
        reload_tasks(session, u"", {}, bench_today, u"", false);
    else
        reload_notes(session, u"", u"", false);
}

LineStore load_lines(const QString& path) {
    return load_db_file(path, "windows-1251").lines;
}

void open_session(Session& session, const QString& path, bool tasks) {
    // The mode is set first because index_and_rate at the end chooses the notes or tasks reload by
    // it.
    session.mode = tasks ? Mode::Tasks : Mode::Notes;
    (tasks ? session.tasks : session.notes).path = path;
    session.clock = [] { return bench_today; };
    session.backup_dir = QFileInfo(path).absolutePath() + QStringLiteral("/Backup/");
    // Taken before the lines are read, so the stamp cannot describe a later state of the file than
    // the one loaded.
    session.current_stamp() = take_db_stamp(path);
    session.current_database().replace_lines(load_lines(path));
    index_and_rate(session);
}

// The session gets no path, clock or stamp, and its mode stays at the default, so the cost is that
// of loading, indexing and rating alone.
qsizetype load_index_rate(const QString& path) {
    Session session;
    session.current_database().replace_lines(load_lines(path));
    index_and_rate(session);
    return session.result_rows.size();
}

qsizetype keystroke(Session& session, const QStringList& words, bool bodies) {
    session.search_words = words;
    rerate_list(session, words.join(u' '), bodies);
    return session.result_rows.size();
}

// For the keys "Kato ka" and the words "ka" and "to" the starts are 0 and 5; "ka" matches at both,
// while "to" at 2 is no start, so the count is 2. Without words the text is still folded and
// scanned, and the count is 0.
long long count_keyword_starts(const Session& session, const QStringList& words) {
    const std::vector<std::u16string> folded_words = fold_words(words);
    long long matches = 0;
    std::u16string folded;
    for (const HeaderEntry& entry : std::as_const(session.header_index)) {
        folded.clear();
        fold_into(entry.keys(), folded);
        for (std::size_t p = 0; p < folded.size(); ++p) {
            if (p > 0 && folded[p - 1] != u' ')
                continue;
            // compare clips the range at the end of the text, so a word longer than the rest is
            // simply unequal.
            for (const std::u16string& w : folded_words)
                matches += folded.compare(p, w.size(), w) == 0;
        }
    }
    return matches;
}

bool add_note(Session& session, const QString& keys, const QStringList& body) {
    const RecordEditResult r = add_record(session, edit_input(keys, body));
    return r.outcome == EditOutcome::Done && r.written.ok();
}

bool save_row(Session& session, int row, const QString& keys, const QStringList& body) {
    const RecordEditResult r = save_record_on_show(session, row, edit_input(keys, body));
    return r.outcome == EditOutcome::Done && r.written.ok();
}

bool delete_row(Session& session, int row) {
    const RecordEditResult r = delete_record(session, row, QString(), bench_today);
    return r.outcome == EditOutcome::Done && r.written.ok();
}

int row_of(const Session& session, const QString& keys) {
    return SF_lv_ind_by_keys(session.result_rows, keys);
}

bool trash_and_save_row(Session& session, int row, const QStringList& body) {
    // The row's own keys are passed back, so only the body changes. The trash step and the save
    // get the same input, and a failed trash step leaves the record unedited.
    const RecordEditInput in = edit_input(session.result_rows.at(row).keys, body);
    if (!trash_before_save(session, row, in, "windows-1251", QDateTime::currentDateTime()).ok)
        return false;
    const RecordEditResult r = save_record_on_show(session, row, in);
    return r.outcome == EditOutcome::Done && r.written.ok();
}

bool trash_and_delete_row(Session& session, int row) {
    if (!trash_before_delete(session, row, "windows-1251", QDateTime::currentDateTime()).ok)
        return false;
    return delete_row(session, row);
}

qsizetype index_size(const Session& session) {
    return session.header_index.size();
}

int row_near_entry(const Session& session, qsizetype entry) {
    int best = -1;
    qsizetype best_distance = 0;
    for (qsizetype row = 0; row < session.result_rows.size(); ++row) {
        const qsizetype e = session.result_rows.entry(row);
        if (e < 0)
            continue;
        // Entries after the wanted one come first, then those before it.
        const qsizetype distance = e >= entry ? e - entry : session.header_index.size() + entry - e;
        // With 10 entries and entry 4 wanted, entry 6 is at distance 2, entry 3 at 10 + 4 - 3 = 11
        // and entry 1 at 13. Adding the index size puts every earlier entry behind every later
        // one, and still prefers the nearest of them.
        if (best < 0 || distance < best_distance) {
            best = int(row);
            best_distance = distance;
        }
    }
    return best;
}
