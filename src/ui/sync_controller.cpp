#include "ui/sync_controller.h"

#include "app/disk_changes.h"
#include "app/trash_start.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>
#include <QWidget>

#include <utility>

SyncController::SyncController(Session& session, const SettingsFile& settings, Dialogs& dialogs,
                               std::function<bool()> edit_pending, QWidget* window)
    : QObject(window), session_(session), settings_(settings), dialogs_(dialogs),
      edit_pending_(std::move(edit_pending)), window_(window) {}

// The code page of the settings as the program holds them, not as the file
// on disk may say meanwhile.
QByteArray SyncController::legacy_codec() const {
    return ::legacy_codec(settings_);
}

bool SyncController::edit_waits(Mode mode) const {
    return mode == session_.mode && edit_pending_ && edit_pending_();
}

// Sync tools replace a file by renaming another over it, which ends a watch
// on the file: the folders are watched too, and the watch is set again after
// every change and now and then, since Open and Save as move it elsewhere.
void SyncController::watch_databases() {
    if (watcher_ == nullptr) {
        watcher_ = new QFileSystemWatcher(this);
        settle_ = new QTimer(this);
        settle_->setSingleShot(true);
        settle_->setInterval(disk_settle_ms);
        connect(watcher_, &QFileSystemWatcher::fileChanged, settle_, qOverload<>(&QTimer::start));
        connect(watcher_, &QFileSystemWatcher::directoryChanged, settle_,
                qOverload<>(&QTimer::start));
        connect(settle_, &QTimer::timeout, this, &SyncController::take_disk_changes);
        auto* rearm = new QTimer(this);
        connect(rearm, &QTimer::timeout, this, &SyncController::watch_databases);
        rearm->start(3000);
    }
    QStringList wanted;
    for (const QString& path : {session_.notes.path, session_.tasks.path})
        wanted << QFileInfo(path).absoluteFilePath() << QFileInfo(path).absolutePath();
    QStringList stale = watcher_->files() + watcher_->directories();
    for (const QString& path : std::as_const(wanted))
        stale.removeAll(path);
    if (!stale.isEmpty())
        watcher_->removePaths(stale);
    wanted.removeDuplicates();
    for (const QString& path : std::as_const(wanted))
        if (QFileInfo::exists(path) && !watcher_->files().contains(path) &&
            !watcher_->directories().contains(path))
            watcher_->addPath(path);
}

void SyncController::look_soon() {
    if (settle_ == nullptr)
        watch_databases();
    settle_->start();
}

// Waits while a dialog is up or another change is being taken: the lists
// stay as the dialog's question assumed.
void SyncController::take_disk_changes() {
    if (taking_ || QApplication::activeModalWidget() != nullptr) {
        look_soon();
        return;
    }
    taking_ = true;
    for (Mode mode : {Mode::Notes, Mode::Tasks})
        if (mode_changed_on_disk(session_, mode))
            take_disk_change(mode);
    offer_conflict_copies();
    watch_databases();
    taking_ = false;
}

// A list without changes of its own is reloaded; one with changes not yet
// written is merged and written. An edit not yet saved waits for its save,
// which merges.
void SyncController::take_disk_change(Mode mode) {
    if (edit_waits(mode) || version_left_for(mode))
        return;
    const DiskChangeResult taken = session_.database(mode).unwritten()
                                       ? merge_with_disk(session_, mode, legacy_codec())
                                       : reload_from_disk(session_, mode, legacy_codec());
    if (taken.what != DiskChange::NotWhole)
        not_whole_looks_[mode] = 0;
    if (take_unmerged_change(mode, taken))
        return;
    if (taken.what == DiskChange::None)
        return;
    if (taken.what == DiskChange::CannotMerge) {
        dialogs_.information(window_, taken.message);
        return;
    }
    tell_disk_change(taken);
    emit list_taken(mode);
}

void SyncController::tell_disk_change(const DiskChangeResult& taken) {
    if (!taken.message.isEmpty())
        emit message(taken.message);
    if (taken.what == DiskChange::Merged && !taken.written.ok() &&
        taken.written.status != WriteStatus::ChangedOnDisk)
        dialogs_.information(window_, taken.written.error);
}

// A file that is not whole waits a little for its writer to finish; if it
// stays so, our list stays, unwritten, and the file's version is kept as a
// copy. Nothing is written over it without a question.
bool SyncController::take_unmerged_change(Mode mode, const DiskChangeResult& taken) {
    if (taken.what == DiskChange::NotWhole) {
        if (++not_whole_looks_[mode] < not_whole_looks) {
            look_soon();
            return true;
        }
        not_whole_looks_[mode] = 0;
        const QString kept = keep_disk_version(session_, mode, legacy_codec());
        emit message(not_whole_kept_message(session_, mode, legacy_codec(), kept));
        leave_disk_version(mode);
        return true;
    }
    if (taken.what != DiskChange::DropsMany)
        return false;
    if (dialogs_.question_yes_no(window_, taken.message) != Dialogs::Answer::Yes) {
        leave_disk_version(mode);
        return true;
    }
    const DiskChangeResult merged =
        merge_with_disk(session_, mode, legacy_codec(), MergeApproval::Approved);
    if (merged.what == DiskChange::Merged) {
        tell_disk_change(merged);
        emit list_taken(mode);
    }
    return true;
}

void SyncController::leave_disk_version(Mode mode) {
    session_.database(mode).set_unwritten(true);
    version_left_[mode] = take_db_stamp(session_.database(mode).path);
    emit disk_version_left(mode);
}

bool SyncController::version_left_for(Mode mode) const {
    const QString& path = session_.database(mode).path;
    const DbStamp& left = version_left_[mode];
    return left.path == path && left.kind == DbStamp::Kind::Present && !changed_on_disk(left, path);
}

DbWriteResult SyncController::merge_changed_file(const DbWriteResult& written) {
    const Mode mode = session_.mode;
    DiskChangeResult merged = merge_with_disk(session_, mode, legacy_codec());
    if (merged.what == DiskChange::NotWhole) {
        if (dialogs_.question_yes_no(window_,
                                     replace_not_whole_question(session_, mode, legacy_codec())) !=
            Dialogs::Answer::Yes) {
            leave_disk_version(mode);
            return {WriteStatus::Failed, {}};
        }
        merged = replace_not_whole_file(session_, mode, legacy_codec());
    }
    if (merged.what == DiskChange::DropsMany) {
        if (dialogs_.question_yes_no(window_, merged.message) != Dialogs::Answer::Yes) {
            leave_disk_version(mode);
            return {WriteStatus::Failed, {}};
        }
        merged = merge_with_disk(session_, mode, legacy_codec(), MergeApproval::Approved);
    }
    if (merged.what == DiskChange::CannotMerge || merged.what == DiskChange::NotWhole ||
        merged.what == DiskChange::DropsMany)
        return written;
    emit list_merged_under_save();
    if (!merged.message.isEmpty())
        emit message(merged.message);
    return merged.written;
}

// Never without the user's word: a copy declined stays, and is not offered
// again until the next start.
void SyncController::offer_conflict_copies() {
    for (Mode mode : {Mode::Notes, Mode::Tasks}) {
        if (edit_waits(mode))
            continue;
        const QString& db = session_.database(mode).path;
        for (const QString& copy : conflict_copies(db)) {
            if (copies_declined_.contains(copy))
                continue;
            if (dialogs_.question_yes_no(window_, conflict_copy_question(copy, db)) !=
                Dialogs::Answer::Yes) {
                copies_declined_.insert(copy);
                continue;
            }
            if (!QFileInfo::exists(copy))
                continue; // merged meanwhile by another copy of the program
            const DiskChangeResult merged =
                merge_conflict_copy(session_, mode, copy, legacy_codec());
            if (merged.what == DiskChange::CannotMerge) {
                copies_declined_.insert(copy);
                dialogs_.information(window_, merged.message);
                continue;
            }
            tell_disk_change(merged);
            emit list_taken(mode);
        }
    }
}

QString SyncController::conflict_copy_question(const QString& copy, const QString& db) const {
    return tr("A file sync tool left another version of \"%1\" beside it:\n\"%2\"\n\n"
              "Yes merges its records into your database (a record changed in both "
              "is kept twice) and moves the copy to \"%3\". No leaves the copy where "
              "it is.")
        .arg(db, copy, session_.backup_dir);
}
