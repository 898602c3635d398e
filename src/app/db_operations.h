#pragma once

#include "store/record_edit.h"

#include <QDate>
#include <QString>
#include <QStringView>

struct Session;

// Running a change of a database through: the edit of the line list and its
// write (store/), then the header index, the rating cache and the result rows
// (search/). The window calls these and only shows what came of them.

// Rebuild the index of one database and re-rate it. `field_text` is the search
// field's text as it stands (remembered into filtern / filtert);
// `search_text_on` is the state of the "Search Text" switch. The window layer
// sets its caption and empties its editors around these.
void reload_notes(Session& session, QStringView search_text, QStringView field_text,
                  bool search_text_on);
void reload_tasks(Session& session, QStringView search_text, QStringView shift_header, QDate today,
                  QStringView field_text, bool search_text_on);

// After `change` of the current mode's list (store/header_index.h): the index,
// its keyword counts and the rating cache follow the lines it touched, then
// the rows are rated for `search_text`. The index must be that of the list
// before the change.
void update_header_index_and_rate(Session& session, DbChange change, QStringView search_text,
                                  QStringView shift_header, QDate today, QStringView field_text,
                                  bool search_text_on);

// Add, save and delete of the current mode's records (store/record_edit.h),
// each followed, when the list changed, by the index and the rows: an add
// with an empty search, a save and a delete with the search field's text.
RecordEditResult add_record(Session& session, const RecordEditInput& in);
RecordEditResult save_record_on_show(Session& session, const RecordOnShow& on_show,
                                     const RecordEditInput& in);
RecordEditResult save_record_on_show(Session& session, int row, const RecordEditInput& in);
RecordEditResult delete_record(Session& session, const RecordOnShow& on_show,
                               const QString& search_field, QDate today,
                               bool search_text_on = false);
RecordEditResult delete_record(Session& session, int row, const QString& search_field, QDate today,
                               bool search_text_on = false);
