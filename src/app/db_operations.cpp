#include "app/db_operations.h"

#include "search/rating.h"
#include "search/rating_cache.h"
#include "store/header_index.h"
#include "store/workspace.h"

namespace {

void rebuild_and_rate(Workspace& ws, QStringList heads, QStringView shift_header,
                      QStringView search_text, QStringView field_text, bool search_text_on) {
    ws.header_index = std::move(heads);
    ws.heads_shift_header = shift_header.toString();
    rebuild_rating_cache(ws);
    split_search_words(ws, search_text);
    rerate_list(ws, field_text, search_text_on);
}

// The current mode's update with the search field and switch state of `in`.
void update_current(Workspace& ws, const RecordEditResult& result, const RecordEditInput& in,
                    QStringView search_text) {
    update_header_index_and_rate(ws, result.change, search_text, result.shift_header, in.today,
                                 in.search_field, in.search_text_on);
}

} // namespace

void reload_notes(Workspace& ws, QStringView search_text, QStringView field_text,
                  bool search_text_on) {
    append_trailing_empty_line(ws.notes);
    rebuild_and_rate(ws, build_header_index(ws.notes.lines()), {}, search_text, field_text,
                     search_text_on);
}

void reload_tasks(Workspace& ws, QStringView search_text, QStringView shift_header, QDate today,
                  QStringView field_text, bool search_text_on) {
    append_trailing_empty_line(ws.tasks);
    rebuild_and_rate(ws, build_header_index(ws.tasks.lines(), shift_header, today), shift_header,
                     search_text, field_text, search_text_on);
}

void update_header_index_and_rate(Workspace& ws, DbChange change, QStringView search_text,
                                  QStringView shift_header, QDate today, QStringView field_text,
                                  bool search_text_on) {
    const LineStore& db = ws.current_db();
    const DbChange trailing = append_trailing_empty_line(ws.current_database());
    if (trailing.appended_from >= 0)
        change.append_from(trailing.appended_from);
    const QStringView shift = ws.mode == Mode::Tasks ? shift_header : QStringView();
    const bool cache_current = ws.rating_cache && ws.rating_cache->built_from(ws.header_index);
    const bool keys_current = ws.heads_keys && ws.heads_keys->built_from(ws.header_index);
    const std::vector<qsizetype> from_old =
        update_header_index(ws.header_index, db, change, shift, ws.heads_shift_header, today);
    ws.heads_shift_header = shift.toString();
    if (cache_current)
        ws.rating_cache = update_rating_cache(*ws.rating_cache, ws.header_index, from_old);
    else
        rebuild_rating_cache(ws);
    if (keys_current)
        update_heads_keys(*ws.heads_keys, ws.header_index, from_old);
    else
        ws.heads_keys.reset();
    split_search_words(ws, search_text);
    rerate_list(ws, field_text, search_text_on);
}

RecordEditResult add_record(Workspace& ws, const RecordEditInput& in) {
    RecordEditResult result = add_record_to_db(ws, in);
    if (result.outcome == EditOutcome::Done)
        update_current(ws, result, in, QString());
    return result;
}

RecordEditResult save_record_on_show(Workspace& ws, const RecordOnShow& on_show,
                                     const RecordEditInput& in) {
    RecordEditResult result = save_record_in_db(ws, on_show, in);
    if (result.outcome == EditOutcome::Done)
        update_current(ws, result, in, in.search_field);
    return result;
}

RecordEditResult save_record_on_show(Workspace& ws, int row, const RecordEditInput& in) {
    return save_record_on_show(ws, record_on_show_of_row(ws, row), in);
}

RecordEditResult delete_record(Workspace& ws, int row, const QString& search_field, QDate today,
                               bool search_text_on) {
    return delete_record(ws, record_on_show_of_row(ws, row), search_field, today, search_text_on);
}

RecordEditResult delete_record(Workspace& ws, const RecordOnShow& on_show,
                               const QString& search_field, QDate today, bool search_text_on) {
    RecordEditResult result = delete_record_from_db(ws, on_show, today);
    if (result.outcome == EditOutcome::Done) {
        RecordEditInput in;
        in.search_field = search_field;
        in.today = today;
        in.search_text_on = search_text_on;
        update_current(ws, result, in, search_field);
    }
    return result;
}
