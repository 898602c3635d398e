#pragma once

#include "store/session.h"
#include "store/trash.h"

#include <QDateTime>
#include <QList>
#include <QObject>

#include <functional>
#include <optional>

class Dialogs;
class QWidget;
class SettingsFile;
struct RecordEditInput;

// The trash of the database on show: the old version of a record kept
// before a save or a delete replaces it, and bringing records back (Undo
// delete, the trash dialog).
class TrashController : public QObject {
    Q_OBJECT
  public:
    // What the trash needs from the window it serves.
    struct WindowHooks {
        // The edit on show saved or dropped, as the user says, before the
        // list changes under it; and the edit state reset afterwards.
        std::function<void()> save_or_ask;
        std::function<void()> clear_modified;
        // Settles the write of the restored records (a failure told, a file
        // changed on disk merged or asked about); false when the list was
        // reloaded from disk instead.
        std::function<bool(const DbWriteResult&)> settle_db_write;
    };

    // `window` parents the dialogs.
    TrashController(Session& session, const SettingsFile& settings, Dialogs& dialogs,
                    WindowHooks hooks, QWidget* window);

    // The trash of the mode on show.
    TrashFile trash_file() const;
    // Keeps the version of the record on show that a save of `in` or a
    // delete replaces. True when it is in the trash, or the user chose to go
    // on without it after being told the trash could not be written.
    bool keep_before_save(const RecordEditInput& in);
    bool keep_before_delete();
    // A save the user called off because its old version could not be kept;
    // cleared by forget_declined_save().
    bool save_declined() const { return save_declined_; }
    void forget_declined_save() { save_declined_ = false; }

    // Brings back the record deleted last.
    void undo_delete();
    // The trash's entries, newest first, to choose from and bring back.
    void show_trash();

  signals:
    // Records were brought back to the end of the list on show, the last of
    // them with `keys`; the colour filter and the search text are cleared.
    void restored(const DbChange& change, const QStringList& keys);

  private:
    QDateTime trash_time() const;
    bool kept_in_trash(const TrashWriteResult& kept, bool deleting);
    std::optional<QList<TrashEntry>> read_trash_or_tell(const TrashFile& trash);
    void restore_entries(const TrashFile& trash, const QList<TrashEntry>& entries);

    Session& session_;
    const SettingsFile& settings_;
    Dialogs& dialogs_;
    WindowHooks hooks_;
    QWidget* window_;
    bool save_declined_ = false;
};
