#pragma once

#include "app/settings_file.h"
#include "store/db_file.h"
#include "store/db_stamp.h"
#include "store/session.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>

// "Halvedon 1.03": the window's caption before a database is shown, and the
// title of its message boxes.
QString application_title();
// The caption with a database: the title, six blanks and the path.
QString caption_for_path(const QString& path);

// The mode a database file is opened in: tasks (1) for a .hvdt file, notes
// (0) for any other name.
Mode mode_for_path(const QString& path);

// The dialogs' file filter of the mode, "(*.hvdn)" or "(*.hvdt)".
QString db_file_filter(Mode mode);
// The default extension of the mode without the dot, "hvdn" or "hvdt".
QString db_extension(Mode mode);
// `path` with "." + `extension` appended when its file name has no extension.
QString with_default_extension(const QString& path, QStringView extension);

// Where Save as or New would write: the name chosen in the save dialog with
// the mode's extension appended when it has none, and what is there now.
// The stamp is taken before the user is asked about replacing the file, so
// the write notices a change made after that question.
struct SaveTarget {
    QString path;
    DbStamp stamp;
};
SaveTarget save_target(const QString& chosen, Mode mode);

// True when the write would replace a file the user has not agreed to lose:
// any existing file but the mode's own one (which Save as only updates; New
// would empty it, so New asks about it too, as about one that could not be read).
bool replaces_a_file(const Session& session, const SaveTarget& target, bool new_file);
QString replace_question(const QString& path);
// The question when the file was changed after the user agreed to replace it.
QString replace_changed_question(const QString& path);

// Save as: writes the mode's list to the target and only then makes the
// target the mode's path, stored in the settings file at once. On any other
// outcome the mode keeps its path, list, stamp and unwritten state.
// IfUnchanged refuses a target that changed since it was stamped.
DbWriteResult save_database_as(Session& session, SettingsFile& settings, const SaveTarget& target,
                               WriteCheck check = WriteCheck::IfUnchanged);

// New: the same with a fresh seed (a task seed dated `today`, written as
// UTF-8) in place of the list; the list is replaced only once the seed is written.
DbWriteResult new_database(Session& session, SettingsFile& settings, const SaveTarget& target,
                           QDate today, WriteCheck check = WriteCheck::IfUnchanged);

// The question for a mode whose changes could not be written, and its
// buttons in the order of UnwrittenChoice.
enum class UnwrittenChoice { TryAgain, SaveElsewhere, Discard, Cancel };
QString unwritten_question(Mode mode, const QString& path);
QStringList unwritten_buttons();

struct OpenResult {
    bool ok = false;
    QString message; // why the file was not opened, or the question
    // Not opened yet: `message` asks whether to open a file that does not look
    // like a database; Yes opens it with ForeignFile::Accept.
    bool question = false;
};

// Open: loads `path` into the mode's database. On success the path becomes
// the mode's path (stored at once), an empty file gets its seed (not
// written), the mode's remembered search text is cleared and, in tasks mode,
// the recurring-task pass runs. A file that is missing, cannot be read, is
// no ordinary file or is too large changes nothing; nor does one that looks
// foreign (store/db_file.h) unless `foreign` accepts it. Nothing here writes
// the file. An open drops the mode's unwritten state. Reloading the mode's
// file after a change on disk is an open of its own path.
OpenResult open_database(Session& session, SettingsFile& settings, const QString& path, QDate today,
                         ForeignFile foreign = ForeignFile::Ask);
