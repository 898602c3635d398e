/*
 * Adds, saves and deletes the record being edited, and finds a record's row again after the rows
 * have changed. The fields are gathered into a RecordEditInput, a core function applies them to
 * the session, and the outcome in its RecordEditResult decides whether the rows are shown anew, a
 * message appears and files_ settles the write. show_rebuilt() empties the editors and
 * session.on_show, so whatever is needed after it, such as the keywords, has to be read before.
 */
#include "ui/main_window.h"

#include "app/db_operations.h"
#include "editor/body_lines.h"
#include "search/rating.h"
#include "search/result_list_model.h"
#include "store/db_format.h"
#include "store/edit_rules.h"
#include "store/record_edit.h"
#include "store/record_on_show.h"
#include "ui/dialogs.h"
#include "ui/file_controller.h"
#include "ui/task_panel.h"
#include "ui/task_panel_handlers.h"
#include "ui/trash_controller.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableView>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>

namespace {

// The editor's lines as typed: block texts, not toPlainText(), which would
// turn no-break spaces into blanks.
QStringList editor_lines(const QTextEdit* editor) {
    // A text document has at least one block, so an empty editor gives one empty line, not an
    // empty list.
    QStringList lines;
    for (QTextBlock b = editor->document()->begin(); b.isValid(); b = b.next())
        lines << b.text();
    return lines;
}

} // namespace

void MainWindow::connect_record_handlers() {
    panel_handlers_ = new TaskPanelHandlers(
        task_panel, session, [this] { show_modified_state(); }, this);
    connect(add_button, &QToolButton::clicked, this, &MainWindow::add_clicked);
    connect(delete_button, &QToolButton::clicked, this, &MainWindow::delete_clicked);
}

RecordEditInput MainWindow::record_edit_input() const {
    RecordEditInput in;
    in.keys_field = keywords_edit->text();
    in.editor_lines = lines_to_store(session.on_show.body, editor_lines(body_edit));
    in.panel = task_panel->state();
    in.search_field = search_edit->text();
    in.search_text_on = body_search_box->isChecked();
    in.today = today();
    return in;
}

// The window's rebuild: the core rebuild with the caption and the list.
std::function<void(const QString&, const QString&)> MainWindow::window_reload() {
    // The function captures the window and must not outlive it. The shift header matters for tasks
    // alone; notes ignore it.
    return [this](const QString& search_text, const QString& shift_header) {
        if (session.mode == Mode::Tasks)
            reload_tasks(search_text, shift_header);
        else
            reload_notes(search_text);
    };
}

void MainWindow::put_search_text_back(const QString& search) {
    {
        // Putting the text back must not count as a new search, which would rate the list again.
        const QSignalBlocker detached(search_edit);
        search_edit->setText(search);
    }
    search_edit->selectAll();
}

void MainWindow::add_clicked() {
    // Read now because show_rebuilt() empties the field; the new row is looked up by these
    // keywords at the end.
    const QString keys = keys_of_field(keywords_edit->text());
    const RecordEditResult result = add_record(session, record_edit_input());
    if (result.outcome == EditOutcome::Done)
        show_rebuilt();
    // A refused record leaves the fields as typed, since the rebuild above was skipped.
    if (result.outcome != EditOutcome::Done) {
        dialogs_->information(this, result.message);
        return;
    }
    if (session.mode == Mode::Tasks) {
        // A past completion date is shown as today; the stored field 0 keeps it.
        task_panel->completion_date_edit()->setDate(result.completion_shown);
        // Releases the buttons with their signals blocked; ticking All afterwards does emit its
        // signal.
        enable_filter_buttons();
        all_filter_button->setChecked(true);
    }
    if (files_->settle_db_write(result.written))
        open_row(SF_lv_ind_by_keys(session.result_rows, keys));
    result_list->setFocus();
    clear_modified();
}

// Keywords the record was opened with are its own, even when another record
// has them too.
void MainWindow::save_record_checked() {
    const QString keys = keys_of_field(keywords_edit->text());
    if (keys != session.on_show.full_keys() && keys_in_index(session, keys)) {
        dialogs_->information(this, duplicate_keys_message(session.mode, keys));
        return;
    }
    // The return value alone is not enough: save_record_on_show() also returns true when an edit
    // was too short and was dropped without saving.
    bool saved = false;
    if (save_record_on_show(&saved) && saved)
        open_record(session.on_show, false);
    result_list->setFocus();
}

// Returns true when the edit is settled, by saving or by dropping it as too short, and false when
// it could not be kept, was refused or its write was not settled. saved_now may be null and is set
// on a real save only, so the caller has to start it as false.
bool MainWindow::save_record_on_show(bool* saved_now) {
    const QString search = search_edit->text();
    const RecordEditInput in = record_edit_input();
    if (!trash_->keep_before_save(in))
        return false;
    const RecordEditResult result = ::save_record_on_show(session, session.on_show, in);
    RecordOnShow saved;
    if (result.outcome == EditOutcome::Done) {
        // Read straight after the save, while saved_line points at the record, and held locally
        // because show_rebuilt() clears session.on_show. It becomes the record on show once the
        // write is settled.
        saved = record_on_show_at(session.current_db(), result.saved_line);
        show_rebuilt();
    }
    if (result.outcome == EditOutcome::TooShort) {
        dialogs_->information(this, result.message);
        clear_modified();
        return true;
    }
    // Refused keywords, or no record open: the edit stays on show, unsaved.
    if (result.outcome != EditOutcome::Done) {
        dialogs_->information(this, result.message);
        return false;
    }
    // A save that succeeded can still carry a message for the user.
    if (!result.message.isEmpty())
        dialogs_->information(this, result.message);
    if (!files_->settle_db_write(result.written))
        return false;
    session.on_show = saved;
    if (saved_now)
        *saved_now = true;
    put_search_text_back(search);
    clear_modified();
    return true;
}

// The first row with these keywords is opened; without a match the window stays as it is.
void MainWindow::open_row_with_keys(const QString& keys) {
    for (qsizetype i = 0; i < session.result_rows.size(); ++i)
        if (session.result_rows[i].keys == keys) {
            open_row(int(i));
            return;
        }
}

// Compares line positions, not keywords, so two records with the same keywords are told apart.
// Gives -1 when the record is gone or is not among the listed rows.
int MainWindow::row_of_record(const RecordOnShow& record) const {
    const RecordPlace place = find_record_on_show(session.current_db(), record);
    if (place.found == RecordFound::Gone)
        return -1;
    for (qsizetype i = 0; i < session.result_rows.size(); ++i)
        if (session.result_rows[i].line == place.begin)
            return int(i);
    return -1;
}

// The record is taken by value because callers pass session.on_show, which open_row() replaces.
// When it has no row and first_row_otherwise is false, nothing is opened.
void MainWindow::open_record(RecordOnShow record, bool first_row_otherwise) {
    follow_record_on_show(record, session.current_db());
    const int row = row_of_record(record);
    if (row >= 0)
        open_row(row);
    else if (first_row_otherwise && !session.result_rows.isEmpty())
        open_row(0);
}

// Calls the core reloads directly, because the window's own versions go through after_rebuild(),
// which would empty the editors and lose the edit in progress. The record on show is then followed
// to its new place; if it is no longer listed, cur_lv_ind becomes -1 and no row is marked.
void MainWindow::rebuild_rows_under_edit() {
    const QString field = search_edit->text();
    const bool search_text_on = body_search_box->isChecked();
    if (session.mode == Mode::Tasks)
        ::reload_tasks(session, field, QString(), today(), field, search_text_on);
    else
        ::reload_notes(session, field, field, search_text_on);
    model_->set_row_count(int(session.result_rows.size()));
    follow_record_on_show(session.on_show, session.current_db());
    session.cur_lv_ind = row_of_record(session.on_show);
    mark_row(session.cur_lv_ind);
}

// False means that the caller should stop: either delete_not_done() has already told the user and
// chosen what to show, or the write was not settled.
bool MainWindow::deleted_and_written(const QString& search) {
    const RecordEditResult result =
        delete_record(session, session.on_show, search, today(), body_search_box->isChecked());
    if (result.outcome != EditOutcome::Done) {
        delete_not_done(result);
        return false;
    }
    show_rebuilt();
    return files_->settle_db_write(result.written);
}

// Another program deleted the record (nothing left to do) or changed it (it
// stays, changed, and is shown as it is now); either way the user is told.
void MainWindow::delete_not_done(const RecordEditResult& result) {
    dialogs_->information(this, result.message);
    if (result.outcome == EditOutcome::ChangedElsewhere)
        open_record(session.on_show, true);
    else if (!session.result_rows.isEmpty())
        open_row(0);
}

void MainWindow::delete_clicked() {
    const QString noun =
        session.mode == Mode::Tasks ? tr("task", "Delete the %1") : tr("note", "Delete the %1");
    const QString question = tr("Delete the %1 \"%2\" ?").arg(noun, session.on_show.keys);
    if (dialogs_->question_yes_no(this, question) != Dialogs::Answer::Yes)
        return;
    const QString search = search_edit->text();
    // With no record open both deletion steps are skipped, and the first row is simply opened.
    const bool on_show = !session.on_show.isEmpty();
    // Has to come before the deletion, while the record is still in the database; a refusal
    // cancels the deletion.
    if (on_show && !trash_->keep_before_delete()) {
        result_list->setFocus();
        return;
    }
    if (on_show && !deleted_and_written(search)) {
        result_list->setFocus();
        return;
    }
    if (!session.result_rows.isEmpty())
        open_row(0);
    put_search_text_back(search);
    clear_modified();
    result_list->setFocus();
}
