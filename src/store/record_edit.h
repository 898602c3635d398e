#pragma once

#include "record/mode.h"
#include "record/task_panel_rules.h"
#include "store/db_stamp.h"
#include "store/header_index.h"
#include "store/record_on_show.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>

struct Session;

// Adding, saving and deleting records of the current mode's database. Each
// edit changes the line list and writes the file; the index and the result
// rows are brought up to date by the caller (app/db_operations.h).

// What the window holds when a record is added or saved.
struct RecordEditInput {
    QString keys_field;       // the keywords field, untrimmed
    QStringList editor_lines; // the body editor's lines
    TaskPanelState panel;     // tasks mode only
    QString search_field;     // the search field's text, untrimmed
    bool search_text_on = false;
    QDate today;
};

enum class EditOutcome {
    Done,             // the list changed (the write may still have been refused or failed)
    TooShort,         // keywords under two characters: nothing changed
    Duplicate,        // keywords of another record: nothing changed
    NotFound,         // the record is not in the list (any more): nothing changed
    Refused,          // keywords the file cannot hold (markers, length): nothing changed
    ChangedElsewhere, // delete: another program changed the record since it was opened
};

struct RecordEditResult {
    EditOutcome outcome = EditOutcome::NotFound;
    QString message;        // the message box text for a refusal; Done: a note to show, if any
    DbWriteResult written;  // Done: the write; when refused or failed the change stays in memory
    QDate completion_shown; // add in tasks mode: the completion picker after its correction
    QString shift_header;   // save: a repeating task's header the index shows shifted
    DbChange change;        // Done: what the list lost and gained, for the index
    int saved_line = -1;    // save, Done: the header line of the record as saved
};

QString keys_too_short_message();
// "The note \"keys\" is already exists. Change keywords." (or "The task").
QString duplicate_keys_message(Mode mode, QStringView keys);

// True when an entry of `heads` other than the one at `skip` has keywords
// equal to `keys` (case matters).
bool keys_in_header_index(const HeaderIndex& heads, QStringView keys, int skip = -1);

// Position of the last line that is not empty (blanks count as text), or -1.
qsizetype last_non_empty_line(const QStringList& lines);

// The task header the add builds: field 0 is the completion date as picked,
// the repetition fields and days left (capped at 999) use it corrected to
// today. `corrected` receives that corrected date.
QString add_task_header(QStringView keys, const TaskPanelState& panel, QDate today,
                        QDate* corrected);
// The task header the save builds from the panel's evaluation; the monthly
// day as monthly_day_to_store keeps it from `stored`, the header text as it
// stands.
QString save_task_header(QStringView keys, const TaskPanelState& panel, QDate today,
                         QStringView stored = {});

// Sets session.db_beg_ind / session.db_end_ind to the record of result row `row`: the
// header at the row's line number when its keywords are the row's, else the
// record found by keywords. False when there is none.
bool locate_record_of_row(Session& session, int row);

// The Add command's edit: checks the keywords against the index, appends the
// new record and writes the file.
RecordEditResult add_record_to_db(Session& session, const RecordEditInput& in);

// The record of result row `row` as the list holds it now; empty when the
// row's record is not in the list.
RecordOnShow record_on_show_of_row(Session& session, int row);

// The save's edit of the record opened as `on_show`: takes it out, appends
// the fresh header and the editor's lines and writes the file. Sets
// session.sav_keys; consumes session.done_toggled for a repeating task. In tasks mode a
// header without task options (an imported note) is stored as a task due
// today, with a note saying so. Keywords as opened are kept whole, however
// long. When another program changed the list under the editor, nothing is
// lost, and the result's message says what happened:
// - the record was deleted there: the edit is added back;
// - it was changed there: header and body each come from the side that
//   changed them; changed on both sides, theirs is kept too, after ours,
//   with "+" after its keywords.
RecordEditResult save_record_in_db(Session& session, const RecordOnShow& on_show,
                                   const RecordEditInput& in);
// The same for the record of row `row` as it stands now.
RecordEditResult save_record_in_db(Session& session, int row, const RecordEditInput& in);

// Delete's edit: removes the record opened as `on_show`, puts the seed record
// in when the list becomes empty, and writes the file. A record another
// program deleted (NotFound) or changed (ChangedElsewhere) since it was
// opened is left as it is now, with a message saying so.
RecordEditResult delete_record_from_db(Session& session, const RecordOnShow& on_show, QDate today);
RecordEditResult delete_record_from_db(Session& session, int row, QDate today);
