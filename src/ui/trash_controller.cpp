/*
 * Puts the old version of a record in the trash before a save or delete replaces it, and brings
 * such versions back on request. Both ways of bringing back settle the edit on show first, read
 * the trash, pass the wanted entries to restore_entries() and reset the edit state at the end,
 * even if nothing was restored. The session is shared with the window and decides which database
 * and trash are meant, so the mode must not change between reading the entries and restoring them.
 */
#include "ui/trash_controller.h"

#include "app/trash_start.h"
#include "store/record_edit.h"
#include "store/trash_records.h"
#include "ui/dialogs.h"
#include "ui/trash_dialog.h"

#include <QTime>
#include <QWidget>

#include <algorithm>
#include <utility>

// The window is also the QObject parent and so deletes this controller; session, settings and
// dialogs are held by reference and must outlive it.
TrashController::TrashController(Session& session, const SettingsFile& settings, Dialogs& dialogs,
                                 WindowHooks hooks, QWidget* window)
    : QObject(window), session_(session), settings_(settings), dialogs_(dialogs),
      hooks_(std::move(hooks)), window_(window) {}

// Worked out anew on each call from the session and settings. The restoring methods keep one copy,
// so entries are removed from the same trash they were read from.
TrashFile TrashController::trash_file() const {
    return current_trash(session_, legacy_codec(settings_));
}

// The time an entry is put in the trash: the date from the session's clock
// (which tests set), the time of day from the real one.
QDateTime TrashController::trash_time() const {
    return QDateTime(session_.clock(), QTime::currentTime());
}

bool TrashController::keep_before_save(const RecordEditInput& in) {
    const bool kept = kept_in_trash(
        trash_before_save(session_, session_.on_show, in, trash_file().legacy, trash_time()),
        false);
    // Only ever raised here: a later save that succeeds does not lower it, so the caller has to
    // use forget_declined_save().
    if (!kept)
        save_declined_ = true;
    return kept;
}

bool TrashController::keep_before_delete() {
    return kept_in_trash(
        trash_before_delete(session_, session_.on_show, trash_file().legacy, trash_time()), true);
}

bool TrashController::kept_in_trash(const TrashWriteResult& kept, bool deleting) {
    if (kept.ok)
        return true;
    const QString question =
        trash_failed_question(session_.mode, deleting, session_.on_show.keys, kept.error);
    // Any answer other than Yes counts as a no and stops the save or delete.
    return dialogs_.question_yes_no(window_, question) == Dialogs::Answer::Yes;
}

// The trash's entries, oldest first; nothing (after telling why) when it
// cannot be read or holds nothing.
std::optional<QList<TrashEntry>> TrashController::read_trash_or_tell(const TrashFile& trash) {
    const TrashRead read = read_trash_file(trash);
    // Kept apart from the empty case below, so a read failure is not reported as a trash with
    // nothing in it.
    if (!read.ok) {
        dialogs_.information(window_, read.error + tr("\nNothing is restored."));
        return std::nullopt;
    }
    QList<TrashEntry> entries = read_trash_entries(read.lines);
    if (entries.isEmpty()) {
        dialogs_.information(window_, tr("The trash \"%1\" is empty: nothing deleted or "
                                         "changed in \"%2\" is kept.")
                                          .arg(trash.path, session_.current_path()));
        return std::nullopt;
    }
    return entries;
}

void TrashController::undo_delete() {
    hooks_.save_or_ask();
    // Taken after the edit is settled, so an old version that a save puts in the trash at that
    // point is read too.
    const TrashFile trash = trash_file();
    if (const std::optional<QList<TrashEntry>> entries = read_trash_or_tell(trash)) {
        // Negative when there is no deleted entry, which can happen in a trash that is not empty:
        // it may hold only replaced versions.
        const qsizetype last = last_deleted_entry(*entries);
        if (last >= 0)
            restore_entries(trash, {entries->at(last)});
        else
            dialogs_.information(window_, tr("No deleted %1 is kept in the trash "
                                             "\"%2\": there is nothing to bring back.")
                                              .arg(session_.mode == Mode::Tasks
                                                       ? tr("task", "No deleted %1")
                                                       : tr("note", "No deleted %1"),
                                                   trash.path));
    }
    hooks_.clear_modified();
}

void TrashController::show_trash() {
    hooks_.save_or_ask();
    const TrashFile trash = trash_file();
    if (std::optional<QList<TrashEntry>> entries = read_trash_or_tell(trash)) {
        // The dialog wants the newest first; its chosen() turns the order back, so the oldest is
        // restored first.
        std::reverse(entries->begin(), entries->end());
        TrashDialog dialog(*entries, trash.path, window_);
        if (dialog.exec() == QDialog::Accepted && !dialog.chosen().isEmpty())
            restore_entries(trash, dialog.chosen());
    }
    hooks_.clear_modified();
}

// The records go to the end of the database, shown with every colour; the
// entries leave the trash only once the database holding them is written.
void TrashController::restore_entries(const TrashFile& trash, const QList<TrashEntry>& entries) {
    const RestoreResult restored = restore_from_trash(session_, entries, session_.clock());
    if (restored.refused) {
        dialogs_.information(window_, restored.message);
        return;
    }
    // On false the list was reloaded from disk, so nothing is announced and the entries stay in
    // the trash.
    if (!hooks_.settle_db_write(restored.written))
        return;
    (session_.mode == Mode::Tasks ? session_.filtert : session_.filtern).clear();
    if (session_.mode == Mode::Tasks)
        session_.color_filter = ColourFilter::All;
    // this-> is needed because the local variable restored hides the signal of that name.
    emit this->restored(restored.change, restored.keys);
    // The true from settle_db_write() only says the list was not reloaded, not that the file was
    // written. Until it is, the trash keeps its copy.
    if (session_.current_database().unwritten())
        return;
    const TrashWriteResult removed = remove_from_trash(trash, entries);
    if (!removed.ok)
        dialogs_.information(window_, tr("The record is back in the database, but it "
                                         "could not be taken out of the trash, so it "
                                         "is still listed there.\n") +
                                          removed.error);
}
