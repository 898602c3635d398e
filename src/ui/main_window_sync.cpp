#include "ui/main_window.h"

#include "app/disk_changes.h"
#include "ui/dialogs.h"
#include "ui/edit_state.h"

#include <QApplication>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLineEdit>
#include <QStatusBar>
#include <QTimer>

// Sync tools replace a file by renaming another over it, which ends a watch
// on the file: the folders are watched too, and the watch is set again after
// every change and now and then, since Open and Save as move it elsewhere.
void MainWindow::watch_databases() {
    if (disk_watcher_ == nullptr) {
        disk_watcher_ = new QFileSystemWatcher(this);
        disk_settle_ = new QTimer(this);
        disk_settle_->setSingleShot(true);
        disk_settle_->setInterval(disk_settle_ms);
        connect(disk_watcher_, &QFileSystemWatcher::fileChanged, disk_settle_,
                qOverload<>(&QTimer::start));
        connect(disk_watcher_, &QFileSystemWatcher::directoryChanged, disk_settle_,
                qOverload<>(&QTimer::start));
        connect(disk_settle_, &QTimer::timeout, this, &MainWindow::take_disk_changes);
        auto* rearm = new QTimer(this);
        connect(rearm, &QTimer::timeout, this, &MainWindow::watch_databases);
        rearm->start(3000);
    }
    QStringList wanted;
    for (const QString& path : {session.notes.path, session.tasks.path})
        wanted << QFileInfo(path).absoluteFilePath() << QFileInfo(path).absolutePath();
    QStringList stale = disk_watcher_->files() + disk_watcher_->directories();
    for (const QString& path : std::as_const(wanted))
        stale.removeAll(path);
    if (!stale.isEmpty())
        disk_watcher_->removePaths(stale);
    wanted.removeDuplicates();
    for (const QString& path : std::as_const(wanted))
        if (QFileInfo::exists(path) && !disk_watcher_->files().contains(path) &&
            !disk_watcher_->directories().contains(path))
            disk_watcher_->addPath(path);
}

// Waits while a dialog is up or another change is being taken: the lists
// stay as the dialog's question assumed.
void MainWindow::take_disk_changes() {
    if (taking_disk_changes_ || QApplication::activeModalWidget() != nullptr) {
        disk_settle_->start();
        return;
    }
    taking_disk_changes_ = true;
    for (Mode mode : {Mode::Notes, Mode::Tasks})
        if (mode_changed_on_disk(session, mode))
            take_disk_change(mode);
    offer_conflict_copies();
    watch_databases();
    taking_disk_changes_ = false;
}

// A list without changes of its own is reloaded; one with changes not yet
// written is merged and written. An edit not yet saved waits for its save,
// which merges.
void MainWindow::take_disk_change(Mode mode) {
    if (mode == session.mode && edit_state_->modified())
        return;
    if (disk_version_left(mode))
        return;
    const DiskChangeResult taken = session.database(mode).unwritten()
                                       ? merge_with_disk(session, mode)
                                       : reload_from_disk(session, mode);
    if (taken.what != DiskChange::NotWhole)
        not_whole_looks_[mode] = 0;
    if (take_unmerged_change(mode, taken))
        return;
    if (taken.what == DiskChange::None)
        return;
    if (taken.what == DiskChange::CannotMerge) {
        dialogs_->information(this, taken.message);
        return;
    }
    tell_disk_change(taken);
    after_quick_add(mode);
    if (mode == session.mode)
        edit_state_->show_unwritten(session.current_database().unwritten());
}

void MainWindow::tell_disk_change(const DiskChangeResult& taken) {
    if (!taken.message.isEmpty())
        statusBar()->showMessage(taken.message);
    if (taken.what == DiskChange::Merged && !taken.written.ok() &&
        taken.written.status != WriteStatus::ChangedOnDisk)
        dialogs_->information(this, taken.written.error);
}

// A file that is not whole waits a little for its writer to finish; if it
// stays so, our list stays, unwritten, and the file's version is kept as a
// copy. Nothing is written over it without a question.
bool MainWindow::take_unmerged_change(Mode mode, const DiskChangeResult& taken) {
    if (taken.what == DiskChange::NotWhole) {
        if (++not_whole_looks_[mode] < not_whole_looks) {
            disk_settle_->start();
            return true;
        }
        not_whole_looks_[mode] = 0;
        const QString kept = keep_disk_version(session, mode);
        statusBar()->showMessage(not_whole_kept_message(session, mode, kept));
        leave_disk_version(mode);
        return true;
    }
    if (taken.what != DiskChange::DropsMany)
        return false;
    if (dialogs_->question_yes_no(this, taken.message) != Dialogs::Answer::Yes) {
        leave_disk_version(mode);
        return true;
    }
    const DiskChangeResult merged = merge_with_disk(session, mode, MergeApproval::Approved);
    if (merged.what == DiskChange::Merged) {
        tell_disk_change(merged);
        after_quick_add(mode);
    }
    return true;
}

void MainWindow::leave_disk_version(Mode mode) {
    session.database(mode).set_unwritten(true);
    disk_version_left_[mode] = take_db_stamp(session.database(mode).path);
    if (mode == session.mode)
        edit_state_->show_unwritten(true);
}

bool MainWindow::disk_version_left(Mode mode) const {
    const QString& path = session.database(mode).path;
    const DbStamp& left = disk_version_left_[mode];
    return left.path == path && left.kind == DbStamp::Kind::Present && !changed_on_disk(left, path);
}

DbWriteResult MainWindow::merge_changed_file(const DbWriteResult& written) {
    const Mode mode = session.mode;
    DiskChangeResult merged = merge_with_disk(session, mode);
    if (merged.what == DiskChange::NotWhole) {
        if (dialogs_->question_yes_no(this, replace_not_whole_question(session, mode)) !=
            Dialogs::Answer::Yes) {
            leave_disk_version(mode);
            return {WriteStatus::Failed, {}};
        }
        merged = replace_not_whole_file(session, mode);
    }
    if (merged.what == DiskChange::DropsMany) {
        if (dialogs_->question_yes_no(this, merged.message) != Dialogs::Answer::Yes) {
            leave_disk_version(mode);
            return {WriteStatus::Failed, {}};
        }
        merged = merge_with_disk(session, mode, MergeApproval::Approved);
    }
    if (merged.what == DiskChange::CannotMerge || merged.what == DiskChange::NotWhole ||
        merged.what == DiskChange::DropsMany)
        return written;
    window_reload()(search_edit->text(), QString());
    if (!merged.message.isEmpty())
        statusBar()->showMessage(merged.message);
    return merged.written;
}

// Never without the user's word: a copy declined stays, and is not offered
// again until the next start.
void MainWindow::offer_conflict_copies() {
    for (Mode mode : {Mode::Notes, Mode::Tasks}) {
        if (mode == session.mode && edit_state_->modified())
            continue;
        const QString& db = session.database(mode).path;
        for (const QString& copy : conflict_copies(db)) {
            if (copies_declined_.contains(copy))
                continue;
            if (dialogs_->question_yes_no(this, conflict_copy_question(copy, db)) !=
                Dialogs::Answer::Yes) {
                copies_declined_.insert(copy);
                continue;
            }
            if (!QFileInfo::exists(copy))
                continue; // merged meanwhile by another copy of the program
            const DiskChangeResult merged = merge_conflict_copy(session, mode, copy);
            if (merged.what == DiskChange::CannotMerge) {
                copies_declined_.insert(copy);
                dialogs_->information(this, merged.message);
                continue;
            }
            tell_disk_change(merged);
            after_quick_add(mode);
        }
    }
}

QString MainWindow::conflict_copy_question(const QString& copy, const QString& db) {
    return tr("A file sync tool left another version of \"%1\" beside it:\n\"%2\"\n\n"
              "Yes merges its records into your database (a record changed in both "
              "is kept twice) and moves the copy to \"%3\". No leaves the copy where "
              "it is.")
        .arg(db, copy, session.backup_dir);
}
