/*
 * Creates, opens, copies, imports and exports task and note files, and asks the user wherever a
 * step could lose data. New, open and import first offer pending edits for saving; new and open
 * then also settle changes the file lacks. Writes to a chosen file end in settle_target_write(),
 * writes to the current one in settle_db_write(), and both deal with a file changed on disk.
 * Results reach the window as signals, while hooks_ lets this class ask the window to act.
 */
#include "ui/file_controller.h"

#include "app/settings_file.h"
#include "app/settings_keys.h"
#include "store/export.h"
#include "store/import.h"
#include "ui/dialogs.h"

#include <QFileInfo>
#include <QWidget>

#include <utility>

namespace {

QString folder_of(const QString& path) {
    return QFileInfo(path).absolutePath();
}

} // namespace

FileController::FileController(Session& session, SettingsFile& settings, Dialogs& dialogs,
                               WindowHooks hooks, QWidget* window)
    : QObject(window), session_(session), settings_(settings), dialogs_(dialogs),
      hooks_(std::move(hooks)), window_(window) {}

std::optional<SaveTarget> FileController::choose_save_target(const QString& title, bool new_file) {
    const QString chosen =
        dialogs_.save_file_name(window_, title, folder_of(session_.current_path()),
                                db_file_filter(session_.mode), db_extension(session_.mode));
    if (chosen.isEmpty())
        return std::nullopt;
    SaveTarget target = save_target(chosen, session_.mode);
    // The question names the path that save_target() settled on, not the one typed. A closed box
    // counts as a refusal, like No.
    if (replaces_a_file(session_, target, new_file) &&
        dialogs_.question_yes_no(window_, replace_question(target.path)) != Dialogs::Answer::Yes)
        return std::nullopt;
    return target;
}

void FileController::new_file() {
    // Pending edits go first: saving them may itself leave a change unwritten, which
    // settle_unwritten() then picks up.
    hooks_.save_or_ask();
    const std::optional<SaveTarget> target =
        settle_unwritten(session_.mode) ? choose_save_target(tr("Enter new file name"), true)
                                        : std::nullopt;
    // Dereferences target, so it may be called only once target is known to hold a value, as the
    // test below ensures.
    const auto write = [&](WriteCheck check) {
        return new_database(session_, settings_, *target, session_.clock(), check);
    };
    if (target && settle_target_write(write, target->path))
        emit created();
    hooks_.clear_modified();
}

void FileController::open_file() {
    hooks_.save_or_ask();
    if (!settle_unwritten(session_.mode)) {
        hooks_.clear_modified();
        return;
    }
    const QString path = dialogs_.open_file_name(
        window_, QString(), folder_of(session_.current_path()), db_file_filter(session_.mode));
    if (!path.isEmpty())
        open_chosen(path);
    hooks_.clear_modified();
    hooks_.focus_list();
}

void FileController::open_chosen(const QString& path) {
    OpenResult opened = open_database(session_, settings_, path, session_.clock());
    // The first attempt does not accept a foreign file but returns a question; only Yes repeats
    // the opening with acceptance. After any other answer `question` is still set, so no error
    // message follows.
    if (opened.question &&
        dialogs_.question_yes_no(window_, opened.message) == Dialogs::Answer::Yes)
        opened = open_database(session_, settings_, path, session_.clock(), ForeignFile::Accept);
    if (opened.ok)
        emit this->opened();
    else if (!opened.question) {
        dialogs_.information(window_, opened.message);
    }
}

// The mode is switched first because opening loads into the mode on show; a
// file that cannot be opened switches it back, so nothing has changed.
void FileController::open_file_argument(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Remembered now, because switch_mode() changes the mode this compares with and a failed
    // opening has to know whether to switch back.
    const bool switched = mode_for_path(absolute) != session_.mode;
    if (switched)
        hooks_.switch_mode();
    OpenResult opened = open_database(session_, settings_, absolute, session_.clock());
    if (opened.question &&
        dialogs_.question_yes_no(window_, opened.message) == Dialogs::Answer::Yes)
        opened =
            open_database(session_, settings_, absolute, session_.clock(), ForeignFile::Accept);
    if (opened.ok) {
        emit this->opened();
    } else {
        if (!opened.question)
            dialogs_.information(window_, opened.message);
        if (switched)
            hooks_.switch_mode();
    }
    hooks_.clear_modified();
    hooks_.focus_list();
}

void FileController::save_as() {
    if (const std::optional<SaveTarget> target = choose_save_target(QString(), false))
        save_current_as(*target);
}

// Onto the mode's own file Save as is a plain write of it.
bool FileController::save_current_as(const SaveTarget& target) {
    bool written = false;
    if (target.path == session_.current_path() && !current_db_unreadable(session_)) {
        settle_db_write(write_current_db(session_));
        // The result of settle_db_write() does not tell whether the file was written, as it is
        // also true when the change stays in memory; the flag does tell.
        written = !session_.current_database().unwritten();
    } else {
        written = settle_target_write(
            [&](WriteCheck check) { return save_database_as(session_, settings_, target, check); },
            target.path);
    }
    emit saved_as();
    hooks_.show_unwritten(session_.current_database().unwritten());
    return written;
}

// Tries a write that stops at a file changed on disk, and repeats it as an overwrite only after
// Yes. The callback can therefore run twice. False means that the user refused or the write
// failed, and a failure has been shown by then.
bool FileController::settle_target_write(const std::function<DbWriteResult(WriteCheck)>& write,
                                         const QString& path) {
    DbWriteResult result = write(WriteCheck::IfUnchanged);
    if (result.status == WriteStatus::ChangedOnDisk) {
        if (dialogs_.question_yes_no(window_, replace_changed_question(path)) !=
            Dialogs::Answer::Yes)
            return false;
        result = write(WriteCheck::Overwrite);
    }
    if (!result.ok())
        dialogs_.information(window_, result.error);
    return result.ok();
}

// True once the mode's list has no unwritten changes, false when the user backs out; callers must
// not replace the list after false.
bool FileController::settle_unwritten(Mode mode) {
    if (!session_.database(mode).unwritten())
        return true;
    // The questions and writes below work on the current database, so the list concerned has to be
    // on show first.
    if (mode != session_.mode) {
        hooks_.show_mode(mode);
        hooks_.clear_modified();
    }
    // The flag is tested anew each round, so a failed retry or a cancelled file name brings the
    // box back.
    while (session_.current_database().unwritten()) {
        const int choice = dialogs_.choose(
            window_, unwritten_question(mode, session_.current_path()), unwritten_buttons());
        // The button's index is compared with the enum's value, so unwritten_buttons() and
        // UnwrittenChoice must keep the same order.
        if (choice == int(UnwrittenChoice::TryAgain)) {
            settle_db_write(write_current_db(session_));
        } else if (choice == int(UnwrittenChoice::SaveElsewhere)) {
            if (const std::optional<SaveTarget> target = choose_save_target(QString(), false))
                save_current_as(*target);
        } else if (choice == int(UnwrittenChoice::Discard)) {
            session_.current_database().set_unwritten(false);
        } else {
            return false;
        }
    }
    hooks_.show_unwritten(false);
    return true;
}

void FileController::import_records() {
    hooks_.save_or_ask();
    const QString path = dialogs_.open_file_name(
        window_, QString(), folder_of(session_.current_path()), db_file_filter(session_.mode));
    if (path.isEmpty()) {
        hooks_.clear_modified();
        return;
    }
    const QByteArray legacy = read_setting(settings_, settings_keys::codepage).toLatin1();
    ImportResult result = ::import_file(session_, path, legacy, session_.clock());
    if (result.status == ImportStatus::Question &&
        dialogs_.question_yes_no(window_, result.message) == Dialogs::Answer::Yes)
        result = ::import_file(session_, path, legacy, session_.clock(), ForeignFile::Accept);
    // The filter is cleared and imported() sent only if settle_db_write() returns true. False
    // means the file was loaded again in place of the list in memory, so the import's change no
    // longer describes what is on show.
    if (result.status == ImportStatus::Unreadable)
        dialogs_.information(window_, result.message);
    else if (result.status == ImportStatus::Imported && settle_db_write(result.written)) {
        (session_.mode == Mode::Tasks ? session_.filtert : session_.filtern).clear();
        emit imported(result.change);
    }
    hooks_.clear_modified();
}

// Takes a write's result through up to three stages: merging, asking, overwriting. It returns
// false only when the list was reloaded from disk, so callers must then drop what they knew of
// their change; true does not promise that the file was written.
bool FileController::settle_db_write(const DbWriteResult& written) {
    DbWriteResult result = written;
    // The merge gets the first try; the user is asked only if its result still says the file
    // changed.
    if (result.status == WriteStatus::ChangedOnDisk)
        result = hooks_.merge_changed_file(result);
    if (result.status == WriteStatus::ChangedOnDisk) {
        const QString path = session_.current_path();
        const Dialogs::Answer answer =
            dialogs_.question_yes_no(window_, changed_on_disk_question(path));
        if (answer == Dialogs::Answer::No) {
            // The user asked for this file back, whatever it holds now.
            const OpenResult reloaded =
                open_database(session_, settings_, path, session_.clock(), ForeignFile::Accept);
            // The reload failed, so the change is still treated as held in memory and the caller
            // carries on with it.
            if (!reloaded.ok) {
                dialogs_.information(window_, reloaded.message);
                return true;
            }
            emit opened();
            hooks_.clear_modified();
            return false;
        }
        // A box closed without an answer neither overwrites nor drops: the
        // change stays in memory and the next write asks again.
        if (answer != Dialogs::Answer::Yes)
            return true;
        // Yes puts the list in memory over whatever the file holds now.
        result = write_current_db(session_, WriteCheck::Overwrite);
    }
    // A change not written stays in memory; the next write that succeeds stores it.
    // (No error text: the user chose to leave it so.)
    if (!result.ok() && !result.error.isEmpty())
        dialogs_.information(window_, result.error);
    else if (!result.not_durable.isEmpty())
        emit message(result.not_durable);
    return true;
}

void FileController::export_records() {
    // The two parts are joined as they are, so a separator has to come from one of them.
    const QString path = session_.app_dir + export_file_name.toString();
    // Built from the search text and the result rows, so the listing follows the current search.
    const QStringList listing = export_listing(session_.current_db(), session_.mode,
                                               hooks_.search_text(), session_.result_rows);
    const WriteResult written = write_export_listing(path, listing, session_.current_path());
    // exported() is sent only for a listing that was written.
    if (!written.ok) {
        dialogs_.information(window_, written.error);
        return;
    }
    emit exported(path);
}
