/*
 * Operations that tie the Session's two databases to its current mode, header index and start-up
 * state. Lookups, reads and writes go to the database the mode selects, while the repeating-task
 * shift always works on the tasks and the stamping covers both. Results are left in the Session
 * for later steps.
 */
#include "store/session.h"

#include "record/task_options.h"
#include "store/db_format.h"
#include "store/repeating_tasks.h"

#include <utility>

void find_keys_db_beg_end_ind_by_keys(Session& session, QStringView keys) {
    const RecordLines found = record_lines_with_keys(session.current_db(), session.mode, keys);
    session.db_beg_ind = found.begin;
    session.db_end_ind = found.end;
}

// The counts are rebuilt only when they do not belong to the present index. The skipped entry is
// taken off only if it holds the same keywords: two holders with one skipped leave 1, so true; a
// sole holder leaves 0.
bool keys_in_index(Session& session, QStringView keys, int skip) {
    if (!session.heads_keys || !session.heads_keys->built_from(session.header_index))
        session.heads_keys = build_heads_keys(session.header_index);
    const QString key = keys.toString();
    int count = session.heads_keys->count.value(key);
    // Const access: the index is shared with its caches, which a detach
    // would make stale.
    const HeaderIndex& heads = std::as_const(session.header_index);
    if (skip >= 0 && skip < heads.size() && heads[skip].keys() == keys)
        --count;
    return count > 0;
}

std::vector<qsizetype> shift_repeating_tasks(Session& session, QDate today) {
    session.today_yyyymmdd = date_text(today);
    return session.tasks
        .apply([&](LineStore& db, DbChange& change) {
            for (qsizetype i = 0; i < db.size(); ++i) {
                const QString line = db.at(i);
                const QStringView text = trimmed_view(line);
                if (!is_header_trimmed(text) || !text.contains(task_marker))
                    continue;
                QString shifted = weekly_monthly_shift_one_task(text, today);
                // The comparison is with the untrimmed line, so a header that merely loses outer
                // spaces is reported as changed too.
                if (shifted != line)
                    change.replaced.push_back(i);
                db.replace(i, std::move(shifted));
            }
        })
        .replaced;
}

void stamp_databases(Session& session) {
    session.notes.stamp = take_db_stamp(session.notes.path);
    session.tasks.stamp = take_db_stamp(session.tasks.path);
    session.notes.stamp.at_start = true;
    session.tasks.stamp.at_start = true;
}

bool current_db_unreadable(const Session& session) {
    return session.current_database().read_failed(session.unreadable_paths);
}

DbWriteResult write_current_db(Session& session, WriteCheck check) {
    return session.current_database().write(check, session.unreadable_paths);
}
