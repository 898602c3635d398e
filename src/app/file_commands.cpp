/*
 * Opens, saves and creates the database file of the session's current mode. Save as and New build
 * a complete candidate state, swap it into the session, write it through the same database write,
 * and then either record the new path in the settings or swap the old state back. Open works the
 * other way round: it stamps, reads and vets the file in local variables and changes the session
 * only after the last refusal has been passed. The functions that change the session act on
 * session.mode, so the mode must be set before they are called.
 */
#include "app/file_commands.h"

#include "app/settings_keys.h"
#include "app/version.h"
#include "store/db_file.h"
#include "store/db_format.h"
#include "store/repeating_tasks.h"
#include "store/session.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <utility>

namespace {

// Sets the path in the session and in the settings together, so the two agree; the other mode's
// path is left alone.
void store_mode_path(Session& session, SettingsFile& settings, const QString& path) {
    if (session.mode == Mode::Tasks) {
        session.tasks.path = path;
        write_setting(settings, settings_keys::hvdt_path, path);
    } else {
        session.notes.path = path;
        write_setting(settings, settings_keys::hvdn_path, path);
    }
}

// Only the task seed carries the date; in notes mode `today` goes unused.
QString seed_for(const Session& session, QDate today) {
    return session.mode == Mode::Tasks ? seed_task_header(today, 0) : seed_note_header();
}

// Appends rather than replaces, so it belongs only on an empty list. The seed goes into memory,
// not into the file.
void seed_current(Session& session, QDate today) {
    session.current_database().append({seed_for(session, today)});
}

QString& mode_path(Session& session) {
    return session.current_database().path;
}

// What a mode's database is: a file, the list for it, its encoding, the
// stamp and whether the list is ahead of the file.
struct ModeFile {
    QString path;
    LineStore db;
    DbStamp stamp;
    bool unwritten = false;
};

// Exchanges the mode's state with `file`, so a second call with the same object undoes the first.
// write_and_adopt relies on this to roll back.
void swap_mode_file(Session& session, ModeFile& file) {
    std::swap(mode_path(session), file.path);
    Database& db = session.current_database();
    // A copy, taken before replace_lines puts the new list in: the old lines must survive in
    // file.db for the swap back.
    LineStore lines = db.lines();
    db.replace_lines(std::exchange(file.db, std::move(lines)));
    std::swap(db.stamp, file.stamp);
    const bool unwritten = db.unwritten();
    db.set_unwritten(std::exchange(file.unwritten, unwritten));
}

// Writes `file` through the one database write, as the mode's file, and
// keeps it as the mode's file only when it was written; otherwise the mode
// gets back what it had.
DbWriteResult write_and_adopt(Session& session, SettingsFile& settings, ModeFile file,
                              WriteCheck check) {
    // Copied first, because after the swap file.path holds the mode's former path.
    const QString path = file.path;
    swap_mode_file(session, file);
    // Writes whatever the session holds as current, which is why the candidate has to be swapped
    // in beforehand.
    const DbWriteResult result = write_current_db(session, check);
    if (result.ok())
        store_mode_path(session, settings, path);
    else
        swap_mode_file(session, file);
    return result;
}

} // namespace

QString application_title() {
    return QStringLiteral("Halvedon ") + halvedon_version.toString();
}

QString caption_for_path(const QString& path) {
    return application_title() + QStringLiteral("      ") + path;
}

// Only the part after the last dot counts, in either case: "LIST.HVDT" gives Tasks, while
// "list.hvdt.bak" and "list" give Notes.
Mode mode_for_path(const QString& path) {
    return QFileInfo(path).suffix().compare(db_extension(Mode::Tasks), Qt::CaseInsensitive) == 0
               ? Mode::Tasks
               : Mode::Notes;
}

QString db_file_filter(Mode mode) {
    return mode == Mode::Tasks ? QStringLiteral("(*.hvdt)") : QStringLiteral("(*.hvdn)");
}

QString db_extension(Mode mode) {
    return mode == Mode::Tasks ? QStringLiteral("hvdt") : QStringLiteral("hvdn");
}

// A dot anywhere in the file name counts as an extension: "work.2026" stays as it is, "work"
// becomes "work.hvdn" in notes mode. Dots in folder names do not count, and an empty path stays
// empty.
QString with_default_extension(const QString& path, QStringView extension) {
    if (path.isEmpty() || QFileInfo(path).fileName().contains(QLatin1Char('.')))
        return path;
    return path + QLatin1Char('.') + extension.toString();
}

SaveTarget save_target(const QString& chosen, Mode mode) {
    SaveTarget target;
    target.path = with_default_extension(chosen, db_extension(mode));
    // Stamped after the extension is added, so that the stamp describes the file that would be
    // written: for "work" in notes mode, "work.hvdn".
    target.stamp = take_db_stamp(target.path);
    // A file that cannot be read offers nothing to compare against: the
    // user's answer to the replace question stands for it.
    if (target.stamp.kind == DbStamp::Kind::Unreadable)
        target.stamp = chosen_db_stamp(target.path);
    return target;
}

bool replaces_a_file(const Session& session, const SaveTarget& target, bool new_file) {
    if (target.stamp.kind == DbStamp::Kind::Missing)
        return false;
    // Paths are compared as text, so another spelling of the mode's own path counts as a different
    // file and leads to the question.
    return new_file || target.path != session.current_path() || current_db_unreadable(session);
}

QString replace_question(const QString& path) {
    return QCoreApplication::translate("FileCommands", "\"%1\" already exists. Replace it?")
        .arg(path);
}

QString replace_changed_question(const QString& path) {
    return QCoreApplication::translate(
               "FileCommands", "The file \"%1\" was changed by another program after you chose to "
                               "replace it.\n\nReplace it anyway?")
        .arg(path);
}

DbWriteResult save_database_as(Session& session, SettingsFile& settings, const SaveTarget& target,
                               WriteCheck check) {
    return write_and_adopt(session, settings,
                           {target.path, session.current_db(), target.stamp, false}, check);
}

DbWriteResult new_database(Session& session, SettingsFile& settings, const SaveTarget& target,
                           QDate today, WriteCheck check) {
    // A new file is written as UTF-8.
    return write_and_adopt(session, settings,
                           {target.path, LineStore{seed_for(session, today)}, target.stamp, false},
                           check);
}

QString unwritten_question(Mode mode, const QString& path) {
    // Both values go in through one arg call, so a "%1" inside the path is not taken for a
    // placeholder. The translated nouns carry the sentence as context, letting a translation
    // inflect them to fit.
    return QCoreApplication::translate(
               "FileCommands",
               "Your changes to the %1 could not be written to \"%2\". They are kept "
               "here until Halvedon closes.\n\nTry again, save them to another file, "
               "or discard them?")
        .arg(mode == Mode::Tasks
                 ? QCoreApplication::translate("FileCommands", "tasks", "Your changes to the %1")
                 : QCoreApplication::translate("FileCommands", "notes", "Your changes to the %1"),
             path);
}

// Change these together with UnwrittenChoice: position 2, for example, has to remain Discard.
QStringList unwritten_buttons() {
    return {QCoreApplication::translate("FileCommands", "&Try again"),
            QCoreApplication::translate("FileCommands", "&Save as..."),
            QCoreApplication::translate("FileCommands", "&Discard changes"),
            QCoreApplication::translate("FileCommands", "Cancel")};
}

OpenResult open_database(Session& session, SettingsFile& settings, const QString& path, QDate today,
                         ForeignFile foreign) {
    const QByteArray legacy = read_setting(settings, settings_keys::codepage).toLatin1();
    // Stamped before reading: a change made while the file is read shows
    // up as a change at the next write instead of being written over.
    const DbStamp stamp = take_db_stamp(path);
    LoadResult loaded = load_db_file(path, legacy);
    if (loaded.status == LoadStatus::Missing)
        return {false,
                QCoreApplication::translate("FileCommands", "The file \"%1\" does not exist.")
                    .arg(path)};
    if (loaded.status == LoadStatus::Unreadable)
        return {false,
                QCoreApplication::translate("FileCommands", "The file \"%1\" cannot be read.\n%2")
                    .arg(path, loaded.error)};
    if (loaded.status == LoadStatus::Refused)
        return {false, loaded.error +
                           QCoreApplication::translate("FileCommands",
                                                       " It was not opened; nothing was changed.")};
    // ForeignFile::Accept skips this test only; a missing, unreadable or refused file is still
    // turned away above.
    if (loaded.looks_foreign && foreign == ForeignFile::Ask)
        return {false, foreign_file_question(path), true};
    // The session changes from here on, and no later step returns a failure, so an open is never
    // left half done.
    store_mode_path(session, settings, path);
    session.current_stamp() = stamp;
    session.current_database().set_unwritten(false);
    session.current_database().replace_lines(std::move(loaded.lines));
    // Must come before the seeding and the repeating-task pass: base holds the lines as read from
    // the file, so what those steps put in the list counts as a difference from it.
    session.database(session.mode).base = session.current_db();
    if (session.current_db().isEmpty())
        seed_current(session, today);
    if (session.mode == Mode::Tasks) {
        // Each mode has its own search text; only that of the mode being opened is cleared.
        session.filtert.clear();
        shift_repeating_tasks(session, today);
    } else {
        session.filtern.clear();
    }
    return {true, {}};
}
