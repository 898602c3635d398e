#pragma once

#include "store/db_stamp.h"
#include "store/session.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

class Dialogs;
class QFileSystemWatcher;
class QTimer;
class QWidget;
class SettingsFile;
struct DiskChangeResult;

// Files changed by other programs: watches both databases, waits until a
// changed file is still, then reloads or merges it into its list, offers the
// conflict copies sync tools leave, and merges a file that changed under a
// save. The window follows through the signals.
class SyncController : public QObject {
    Q_OBJECT
  public:
    // `edit_pending`: an edit of the record on show is not yet saved; its
    // list waits for the save, which merges. `window` parents the dialogs.
    SyncController(Session& session, const SettingsFile& settings, Dialogs& dialogs,
                   std::function<bool()> edit_pending, QWidget* window);

    // How long the files must be still before a change is taken.
    static constexpr int disk_settle_ms = 300;

    // Watches the files of both modes as they are named now.
    void watch_databases();
    // Looks at the files once they have been still for a while.
    void look_soon();
    // Takes what changed on disk into both lists, then offers conflict copies.
    void take_disk_changes();
    // A write of the list on show refused because the file changed: the file
    // merged into the list and written, or `written` when it cannot be merged.
    DbWriteResult merge_changed_file(const DbWriteResult& written);

  signals:
    // The list of `mode` was reloaded or merged from disk.
    void list_taken(Mode mode);
    // The list on show was merged with its file under a save: the rows
    // follow it, the editors keep the edit.
    void list_merged_under_save();
    // The list of `mode` stays unwritten beside a file version left alone.
    void disk_version_left(Mode mode);
    // A line for the status bar.
    void message(const QString& text);

  private:
    QByteArray legacy_codec() const;
    void take_disk_change(Mode mode);
    void tell_disk_change(const DiskChangeResult& taken);
    void offer_conflict_copies();
    QString conflict_copy_question(const QString& copy, const QString& db) const;
    // A file that is not whole, or a merge that drops many records: looked
    // at again, asked about, or left; true when the change was dealt with.
    bool take_unmerged_change(Mode mode, const DiskChangeResult& taken);
    // Our list of `mode` stays, unwritten; the file as it is now is not taken
    // up again until it changes.
    void leave_disk_version(Mode mode);
    bool version_left_for(Mode mode) const;
    bool edit_waits(Mode mode) const;

    Session& session_;
    const SettingsFile& settings_;
    Dialogs& dialogs_;
    std::function<bool()> edit_pending_;
    QWidget* window_;
    QFileSystemWatcher* watcher_ = nullptr;
    QTimer* settle_ = nullptr;
    QSet<QString> copies_declined_;
    bool taking_ = false;
    PerMode<int> not_whole_looks_;
    PerMode<DbStamp> version_left_;
    // How often a file that is not whole is looked at before it is left.
    static constexpr int not_whole_looks = 5;
};
