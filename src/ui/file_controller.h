#pragma once

#include "app/file_commands.h"
#include "store/session.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class Dialogs;
class QWidget;
class SettingsFile;
struct DbChange;

// The File menu's commands on the database of the mode on show: New, Open,
// Save as, Import, Export, a file named on the command line; what becomes
// of a write that failed or met a file changed on disk; and the question
// about changes never written.
class FileController : public QObject {
    Q_OBJECT
  public:
    // What the file commands need from the window they serve.
    struct WindowHooks {
        // The edit on show saved or dropped, as the user says, before the
        // list changes under it; and the edit state reset afterwards.
        std::function<void()> save_or_ask;
        std::function<void()> clear_modified;
        // Puts `mode` on show (texts, list, row 0 opened); the other mode.
        std::function<void(Mode)> show_mode;
        std::function<void()> switch_mode;
        // The keyboard focus to the result list.
        std::function<void()> focus_list;
        // A write of the list on show refused because the file changed: the
        // file merged in and written, or the result as it was.
        std::function<DbWriteResult(const DbWriteResult&)> merge_changed_file;
        // Whether the list on show holds changes its file lacks, as shown.
        std::function<void(bool)> show_unwritten;
        // The search text as typed (the export lists what it finds).
        std::function<QString()> search_text;
    };

    // `window` parents the dialogs.
    FileController(Session& session, SettingsFile& settings, Dialogs& dialogs, WindowHooks hooks,
                   QWidget* window);

    void new_file();
    void open_file();
    // A database named on the command line, opened as Open opens a chosen
    // file, in the mode its extension names.
    void open_file_argument(const QString& path);
    // The list as it stands goes to the new file; the record's pending edits
    // stay pending and a later save writes them there.
    void save_as();
    void import_records();
    void export_records();

    // After a database write: reports a failure; for a file changed on disk
    // asks whether to overwrite it or reload it, and does so (row 0 opened
    // after a reload). False when it reloaded: the caller's follow-up is void.
    bool settle_db_write(const DbWriteResult& written);
    // Asks what to do with the changes of `mode` that are not written (shown
    // in that mode) until they are written or discarded: false on Cancel.
    bool settle_unwritten(Mode mode);

  signals:
    // The list on show was read anew from its file (Open, a reload): its
    // rows are rebuilt for the remembered filter and row 0 opened.
    void opened();
    // New wrote an empty database for the mode on show.
    void created();
    // Import appended records to the list on show; its filter text is cleared.
    void imported(const DbChange& change);
    // Save as wrote the list on show, to another file or to its own.
    void saved_as();
    // A line for the status bar.
    void message(const QString& text);
    // Export wrote its listing to `path`, to be opened for the user.
    void exported(const QString& path);

  private:
    // The file Save as or New writes to, once the user agreed to replace it
    // when it exists; nothing when the dialog or the question was cancelled.
    std::optional<SaveTarget> choose_save_target(const QString& title, bool new_file);
    // Writes a Save as or New target, asking again when it changed after the
    // replace question; reports a failure. True when it was written.
    bool settle_target_write(const std::function<DbWriteResult(WriteCheck)>& write,
                             const QString& path);
    bool save_current_as(const SaveTarget& target);
    void open_chosen(const QString& path);

    Session& session_;
    SettingsFile& settings_;
    Dialogs& dialogs_;
    WindowHooks hooks_;
    QWidget* window_;
};
