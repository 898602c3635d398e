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

void MainWindow::connect_trash_handlers() {
    connect(undo_delete_action, &QAction::triggered, this, &MainWindow::undo_delete_clicked);
    connect(trash_action, &QAction::triggered, this, &MainWindow::trash_clicked);
    undo_delete_action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    // In the editors Ctrl+Z undoes typing; in the result list there is no
    // typing to undo, so it brings the deleted record back.
    auto* list_undo = new QShortcut(QKeySequence::Undo, result_list);
    list_undo->setContext(Qt::WidgetShortcut);
    connect(list_undo, &QShortcut::activated, this, &MainWindow::undo_delete_clicked);
}

TrashFile MainWindow::current_trash_file() const {
    return current_trash(session, legacy_codec(*settings_));
}

// The time an entry is put in the trash: the date from the window's clock
// (which tests set), the time of day from the real one.
QDateTime MainWindow::trash_time() const {
    return QDateTime(today(), QTime::currentTime());
}

bool MainWindow::kept_in_trash(const TrashWriteResult& kept, bool deleting) {
    if (kept.ok)
        return true;
    const QString question =
        trash_failed_question(session.mode, deleting, session.on_show.keys, kept.error);
    return dialogs_->question_yes_no(this, question) == Dialogs::Answer::Yes;
}

// The trash's entries, oldest first; nothing (after telling why) when it
// cannot be read or holds nothing.
std::optional<QList<TrashEntry>> MainWindow::read_trash_or_tell(const TrashFile& trash) {
    const TrashRead read = read_trash_file(trash);
    if (!read.ok) {
        dialogs_->information(this, read.error + tr("\nNothing is restored."));
        return std::nullopt;
    }
    QList<TrashEntry> entries = read_trash_entries(read.lines);
    if (entries.isEmpty()) {
        dialogs_->information(this, tr("The trash \"%1\" is empty: nothing deleted or "
                                       "changed in \"%2\" is kept.")
                                        .arg(trash.path, session.current_path()));
        return std::nullopt;
    }
    return entries;
}

void MainWindow::undo_delete_clicked() {
    save_or_ask();
    const TrashFile trash = current_trash_file();
    if (const std::optional<QList<TrashEntry>> entries = read_trash_or_tell(trash)) {
        const qsizetype last = last_deleted_entry(*entries);
        if (last >= 0)
            restore_entries(trash, {entries->at(last)});
        else
            dialogs_->information(this, tr("No deleted %1 is kept in the trash "
                                           "\"%2\": there is nothing to bring back.")
                                            .arg(session.mode == Mode::Tasks
                                                     ? tr("task", "No deleted %1")
                                                     : tr("note", "No deleted %1"),
                                                 trash.path));
    }
    clear_modified();
}

void MainWindow::trash_clicked() {
    save_or_ask();
    const TrashFile trash = current_trash_file();
    if (std::optional<QList<TrashEntry>> entries = read_trash_or_tell(trash)) {
        std::reverse(entries->begin(), entries->end());
        TrashDialog dialog(*entries, trash.path, this);
        if (dialog.exec() == QDialog::Accepted && !dialog.chosen().isEmpty())
            restore_entries(trash, dialog.chosen());
    }
    clear_modified();
}

// The records go to the end of the database, shown with every colour; the
// entries leave the trash only once the database holding them is written.
void MainWindow::restore_entries(const TrashFile& trash, const QList<TrashEntry>& entries) {
    const RestoreResult restored = restore_from_trash(session, entries, today());
    if (restored.refused) {
        dialogs_->information(this, restored.message);
        return;
    }
    if (!settle_db_write(restored.written))
        return;
    (session.mode == Mode::Tasks ? session.filtert : session.filtern).clear();
    if (session.mode == Mode::Tasks) {
        session.color_filter = ColourFilter::All;
        enable_filter_buttons();
        all_filter_button->setEnabled(false);
    }
    update_mode_with_empty_search(restored.change);
    open_first_row_with_empty_search();
    if (!restored.keys.isEmpty())
        open_row_with_keys(restored.keys.last());
    result_list->setFocus();
    if (session.current_database().unwritten())
        return;
    const TrashWriteResult removed = remove_from_trash(trash, entries);
    if (!removed.ok)
        dialogs_->information(this, tr("The record is back in the database, but it "
                                       "could not be taken out of the trash, so it "
                                       "is still listed there.\n") +
                                        removed.error);
}
