#include "app/db_operations.h"

#include "search/rating.h"
#include "store/header_index.h"
#include "store/workspace.h"

namespace {

void rebuild_and_rate(Workspace& ws, QStringList heads, QStringView search_text,
                      QStringView field_text, bool search_text_on) {
    ws.SFdb_heads = std::move(heads);
    rebuild_rating_cache(ws);
    in_keys_to_SFin_keys(ws, search_text);
    rerate_ListViewHeadLines(ws, field_text, search_text_on);
}

// The current mode's rebuild with the search field and switch state of `in`.
void reload_current(Workspace& ws, const RecordEditInput& in, QStringView search_text,
                    QStringView shift_header = {}) {
    if (ws.task_mode == 1)
        reload_SFdb_tasks(ws, search_text, shift_header, in.today, in.search_field,
                          in.search_text_on);
    else
        reload_SFdb_notes(ws, search_text, in.search_field, in.search_text_on);
}

} // namespace

void reload_SFdb_notes(Workspace& ws, QStringView search_text, QStringView field_text,
                       bool search_text_on) {
    append_trailing_empty_line(ws.SFdb_notes);
    rebuild_and_rate(ws, build_SFdb_heads(ws.SFdb_notes), search_text, field_text, search_text_on);
}

void reload_SFdb_tasks(Workspace& ws, QStringView search_text, QStringView shift_header,
                       QDate today, QStringView field_text, bool search_text_on) {
    append_trailing_empty_line(ws.SFdb_tasks);
    rebuild_and_rate(ws, build_SFdb_heads(ws.SFdb_tasks, shift_header, today), search_text,
                     field_text, search_text_on);
}

RecordEditResult add_record(Workspace& ws, const RecordEditInput& in) {
    RecordEditResult result = add_record_to_db(ws, in);
    if (result.outcome == EditOutcome::Done)
        reload_current(ws, in, QString());
    return result;
}

RecordEditResult SaveArt_reload_db(Workspace& ws, int row, const RecordEditInput& in) {
    RecordEditResult result = save_record_in_db(ws, row, in);
    if (result.outcome == EditOutcome::Done)
        reload_current(ws, in, in.search_field, result.shift_header);
    return result;
}

RecordEditResult delete_record(Workspace& ws, int row, const QString& search_field, QDate today,
                               bool search_text_on) {
    RecordEditResult result = delete_record_from_db(ws, row, today);
    if (result.outcome == EditOutcome::Done) {
        RecordEditInput in;
        in.search_field = search_field;
        in.today = today;
        in.search_text_on = search_text_on;
        reload_current(ws, in, search_field);
    }
    return result;
}
