/*
 * Keeps what is derived from a database's lines in step with them: the header index, the caches
 * over it and the rated rows, all held in the Session. A reload rebuilds the chain from the whole
 * list, while an edit first changes the list and then passes its DbChange on, so that the index
 * and caches can be updated in part. Both ways end with splitting the search text and rating,
 * which work on what the earlier steps left in the session. An edit whose outcome is not Done
 * skips the update, so index and rows stay as they were.
 */
#include "app/db_operations.h"

#include "search/rating.h"
#include "search/rating_cache.h"
#include "store/header_index.h"
#include "store/session.h"

namespace {

void rebuild_and_rate(Session& session, HeaderIndex heads, QStringView shift_header,
                      QStringView search_text, QStringView field_text, bool search_text_on) {
    session.header_index = std::move(heads);
    // The next incremental update needs the header this index was built with, beside the new one.
    session.heads_shift_header = shift_header.toString();
    rebuild_rating_cache(session);
    split_search_words(session, search_text);
    rerate_list(session, field_text, search_text_on);
}

// The current mode's update with the search field and switch state of `in`.
void update_current(Session& session, const RecordEditResult& result, const RecordEditInput& in,
                    QStringView search_text) {
    update_header_index_and_rate(session, result.change, search_text, result.shift_header, in.today,
                                 in.search_field, in.search_text_on);
}

} // namespace

void reload_notes(Session& session, QStringView search_text, QStringView field_text,
                  bool search_text_on) {
    append_trailing_empty_line(session.notes);
    rebuild_and_rate(session, build_header_index(session.notes.lines()), {}, search_text,
                     field_text, search_text_on);
}

void reload_tasks(Session& session, QStringView search_text, QStringView shift_header, QDate today,
                  QStringView field_text, bool search_text_on) {
    append_trailing_empty_line(session.tasks);
    rebuild_and_rate(session, build_header_index(session.tasks.lines(), shift_header, today),
                     shift_header, search_text, field_text, search_text_on);
}

void update_header_index_and_rate(Session& session, DbChange change, QStringView search_text,
                                  QStringView shift_header, QDate today, QStringView field_text,
                                  bool search_text_on) {
    const LineStore& db = session.current_db();
    // The empty line appended here belongs to the change as well; left out, the index would not be
    // told of a line the list now has. A negative appended_from means that nothing was appended.
    const DbChange trailing = append_trailing_empty_line(session.current_database());
    if (trailing.appended_from >= 0)
        change.append_from(trailing.appended_from);
    const QStringView shift = session.mode == Mode::Tasks ? shift_header : QStringView();
    // Both tests have to run before update_header_index, which alters the index in place:
    // afterwards they would compare the caches with an index they were not built from.
    const bool cache_current =
        session.rating_cache && session.rating_cache->built_from(session.header_index);
    const bool keys_current =
        session.heads_keys && session.heads_keys->built_from(session.header_index);
    const std::vector<qsizetype> from_old = update_header_index(
        session.header_index, db, change, shift, session.heads_shift_header, today);
    session.heads_shift_header = shift.toString();
    // A cache that matched the old index is carried over with from_old; otherwise it is built
    // anew. heads_keys differs in the second case: it is dropped, not rebuilt here.
    if (cache_current)
        session.rating_cache =
            update_rating_cache(*session.rating_cache, session.header_index, from_old);
    else
        rebuild_rating_cache(session);
    if (keys_current)
        update_heads_keys(*session.heads_keys, session.header_index, from_old);
    else
        session.heads_keys.reset();
    split_search_words(session, search_text);
    rerate_list(session, field_text, search_text_on);
}

RecordEditResult add_record(Session& session, const RecordEditInput& in) {
    RecordEditResult result = add_record_to_db(session, in);
    if (result.outcome == EditOutcome::Done)
        update_current(session, result, in, QString());
    return result;
}

RecordEditResult save_record_on_show(Session& session, const RecordOnShow& on_show,
                                     const RecordEditInput& in) {
    RecordEditResult result = save_record_in_db(session, on_show, in);
    if (result.outcome == EditOutcome::Done)
        update_current(session, result, in, in.search_field);
    return result;
}

// The row is resolved before the edit, because the rating that follows can put another record in
// that row.
RecordEditResult save_record_on_show(Session& session, int row, const RecordEditInput& in) {
    return save_record_on_show(session, record_on_show_of_row(session, row), in);
}

RecordEditResult delete_record(Session& session, int row, const QString& search_field, QDate today,
                               bool search_text_on) {
    return delete_record(session, record_on_show_of_row(session, row), search_field, today,
                         search_text_on);
}

RecordEditResult delete_record(Session& session, const RecordOnShow& on_show,
                               const QString& search_field, QDate today, bool search_text_on) {
    RecordEditResult result = delete_record_from_db(session, on_show, today);
    if (result.outcome == EditOutcome::Done) {
        // update_current reads just these three fields of the input. If it comes to use another
        // one, that field has to be set here too.
        RecordEditInput in;
        in.search_field = search_field;
        in.today = today;
        in.search_text_on = search_text_on;
        update_current(session, result, in, search_field);
    }
    return result;
}
