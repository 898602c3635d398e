// The trash of the database on show: what Delete and Save keep there, and
// bringing it back (Edit -> Undo delete, Service -> Recently deleted and changed).
#include "ui/main_window.h"

#include "app/trash_start.h"
#include "store/trash_records.h"
#include "ui/dialogs.h"
#include "ui/trash_dialog.h"

#include <QAction>
#include <QShortcut>
#include <QTableView>
#include <QTime>
#include <QToolButton>

#include <algorithm>

void TForm1::connect_trash_handlers() {
    connect(MenuUndoDelete, &QAction::triggered, this, &TForm1::MenuUndoDeleteClick);
    connect(MenuTrash, &QAction::triggered, this, &TForm1::MenuTrashClick);
    MenuUndoDelete->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    // In the editors Ctrl+Z undoes typing; in the result list there is no
    // typing to undo, so it brings the deleted record back.
    auto* list_undo = new QShortcut(QKeySequence::Undo, ListViewHeadLinesRating);
    list_undo->setContext(Qt::WidgetShortcut);
    connect(list_undo, &QShortcut::activated, this, &TForm1::MenuUndoDeleteClick);
}

TrashFile TForm1::current_trash_file() const {
    return current_trash(ws, legacy_codec(*settings_));
}

// The time an entry is put in the trash: the date from the window's clock
// (which tests set), the time of day from the real one.
QDateTime TForm1::trash_time() const {
    return QDateTime(today(), QTime::currentTime());
}

bool TForm1::kept_in_trash(const TrashWriteResult& kept, bool deleting) {
    if (kept.ok)
        return true;
    const QString question =
        trash_failed_question(ws.task_mode, deleting, ws.on_show.keys, kept.error);
    return dialogs_->question_yes_no(this, question) == Dialogs::Answer::Yes;
}

// The trash's entries, oldest first; nothing (after telling why) when it
// cannot be read or holds nothing.
std::optional<QList<TrashEntry>> TForm1::read_trash_or_tell(const TrashFile& trash) {
    const TrashRead read = read_trash_file(trash);
    if (!read.ok) {
        dialogs_->information(this, read.error + tr("\nNothing is restored."));
        return std::nullopt;
    }
    QList<TrashEntry> entries = read_trash_entries(read.lines);
    if (entries.isEmpty()) {
        dialogs_->information(this, tr("The trash \"%1\" is empty: nothing deleted or "
                                       "changed in \"%2\" is kept.")
                                        .arg(trash.path, ws.current_path()));
        return std::nullopt;
    }
    return entries;
}

void TForm1::MenuUndoDeleteClick() {
    autosave_or_MessageDlg();
    const TrashFile trash = current_trash_file();
    if (const std::optional<QList<TrashEntry>> entries = read_trash_or_tell(trash)) {
        const qsizetype last = last_deleted_entry(*entries);
        if (last >= 0)
            restore_entries(trash, {entries->at(last)});
        else
            dialogs_->information(this, tr("No deleted %1 is kept in the trash "
                                           "\"%2\": there is nothing to bring back.")
                                            .arg(ws.task_mode == 1 ? tr("task", "No deleted %1")
                                                                   : tr("note", "No deleted %1"),
                                                 trash.path));
    }
    reset_all_modified_to_false();
}

void TForm1::MenuTrashClick() {
    autosave_or_MessageDlg();
    const TrashFile trash = current_trash_file();
    if (std::optional<QList<TrashEntry>> entries = read_trash_or_tell(trash)) {
        std::reverse(entries->begin(), entries->end());
        TrashDialog dialog(*entries, trash.path, this);
        if (dialog.exec() == QDialog::Accepted && !dialog.chosen().isEmpty())
            restore_entries(trash, dialog.chosen());
    }
    reset_all_modified_to_false();
}

// The records go to the end of the database, shown with every colour; the
// entries leave the trash only once the database holding them is written.
void TForm1::restore_entries(const TrashFile& trash, const QList<TrashEntry>& entries) {
    const RestoreResult restored = restore_from_trash(ws, entries, today());
    if (restored.refused) {
        dialogs_->information(this, restored.message);
        return;
    }
    if (!settle_db_write(restored.written))
        return;
    (ws.task_mode == 1 ? ws.filtert : ws.filtern).clear();
    if (ws.task_mode == 1) {
        ws.color_filter = 4;
        enable_all_Button_wyrga();
        SpeedButtonAll->setEnabled(false);
    }
    update_mode_with_empty_search(restored.change);
    open_first_row_with_empty_search();
    if (!restored.keys.isEmpty())
        select_by_EditHeadLinesFull_sav(restored.keys.last());
    ListViewHeadLinesRating->setFocus();
    if (ws.current_unwritten())
        return;
    const TrashWriteResult removed = remove_from_trash(trash, entries);
    if (!removed.ok)
        dialogs_->information(this, tr("The record is back in the database, but it "
                                       "could not be taken out of the trash, so it "
                                       "is still listed there.\n") +
                                        removed.error);
}
