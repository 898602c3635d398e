/*
 * Keeps two flags, one for edits to the record on show and one for a list its file lacks, and
 * enables the Save button and menu item when either is set. Each change of a flag is followed by
 * show_buttons(), so flags and widgets stay in step. The prompts look only at the edit flag and
 * leave the saving to the callback they are given.
 */
#include "ui/edit_state.h"

#include "store/session.h"
#include "ui/dialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>

EditState::EditState(QAbstractButton* save_button, QAction* save_action)
    : save_button_(save_button), save_action_(save_action) {
    // Both flags start false, so Save starts disabled.
    show_buttons();
}

bool EditState::modified() const {
    return modified_;
}

void EditState::show_modified_state(const Session& session) {
    if (session.result_rows.isEmpty())
        return;
    modified_ = true;
    show_buttons();
}

void EditState::clear_modified() {
    modified_ = false;
    show_buttons();
}

void EditState::show_unwritten(bool unwritten) {
    unwritten_ = unwritten;
    show_buttons();
}

void EditState::show_buttons() {
    save_button_->setEnabled(modified_ || unwritten_);
    save_action_->setEnabled(modified_ || unwritten_);
}

QString EditState::save_prompt_text(const QString& cur_keys) {
    return QCoreApplication::translate("EditState", "Save changes in \"%1\" ?").arg(cur_keys);
}

void EditState::save_or_ask(const Session& session, Dialogs& dialogs, QWidget* parent,
                            const std::function<void()>& save) {
    // Unwritten changes are not asked about here; FileController::settle_unwritten() deals with
    // those.
    if (!modified())
        return;
    if (session.autosave) {
        save();
        return;
    }
    switch (dialogs.question_yes_no(parent, save_prompt_text(session.on_show.keys))) {
    case Dialogs::Answer::Yes:
        save();
        break;
    case Dialogs::Answer::No:
        clear_modified();
        break;
    default:
        break;
    }
}

bool EditState::close_query(const Session& session, Dialogs& dialogs, QWidget* parent,
                            const std::function<void()>& save) {
    if (!modified())
        return true;
    if (session.autosave) {
        save();
        return true;
    }
    switch (dialogs.question_yes_no_cancel(parent, save_prompt_text(session.on_show.keys))) {
    case Dialogs::Answer::Yes:
        save();
        return true;
    // Lets the window close but, unlike save_or_ask(), leaves the edit flag set.
    case Dialogs::Answer::No:
        return true;
    default:
        return false;
    }
}
