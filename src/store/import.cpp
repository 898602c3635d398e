/*
 * Appends the lines of another file to the current database and renames headers that clash with
 * it. import_file settles every refusal or question before the session is changed, then lets
 * import_lines append the lines and writes the database out. append_renamed gathers the existing
 * names once, and renamed_line checks each imported header against them and adds the names it
 * makes up. In tasks mode the repeating tasks are shifted between the append and the write.
 */
#include "store/import.h"

#include "store/db_file.h"
#include "store/db_format.h"
#include "store/repeating_tasks.h"
#include "store/session.h"

#include <QCollator>
#include <QCoreApplication>

#include <set>

namespace {

// Header names compared the way the user's locale compares text, ignoring case.
class NameSet {
  public:
    // Names are the same when neither collates before the other, so a hit may differ in case from
    // `name`.
    bool contains(const QString& name) const { return names_.count(name) > 0; }
    void add(const QString& name) { names_.insert(name); }

  private:
    struct Less {
        QCollator collator = case_insensitive();
        bool operator()(const QString& a, const QString& b) const {
            return collator.compare(a, b) < 0;
        }
        static QCollator case_insensitive() {
            QCollator c;
            c.setCaseSensitivity(Qt::CaseInsensitive);
            return c;
        }
    };
    std::set<QString, Less> names_;
};

// The marker and keywords of a header as the database holds it; empty when
// the line is no header of the mode.
QString existing_name(QStringView line, bool tasks) {
    if (!is_header_trimmed(line))
        return {};
    const QStringView name = trimmed_view(line);
    if (!tasks)
        return name.toString();
    const qsizetype marker = name.indexOf(task_marker);
    // A task header without the task marker has no name here, so nothing can clash with it. Blanks
    // before the marker stay in the name, as they do in renamed_line.
    return marker < 0 ? QString() : name.left(marker).toString();
}

NameSet names_of(const LineStore& db, bool tasks) {
    NameSet names;
    for (const QString& line : db) {
        const QString name = existing_name(line, tasks);
        if (!name.isEmpty())
            names.add(name);
    }
    return names;
}

// The line renamed when its header name clashes, else the line as it is.
QString renamed_line(const QString& line, bool tasks, NameSet& names) {
    if (!is_header_stored(line))
        return line;
    QString name;
    QString rest;
    if (!tasks) {
        name = trimmed(line);
    } else {
        const qsizetype marker = line.indexOf(task_marker);
        if (marker < 0)
            return line;
        name = line.left(marker);
        rest = line.mid(marker);
    }
    // A new name is not added to the set, so two imported headers B both stay B when the database
    // has none. If it holds A, two imported headers A become A+ and A++, because the names made
    // below are added.
    if (!names.contains(name))
        return line;
    do {
        name += QLatin1Char('+');
    } while (names.contains(name));
    names.add(name);
    // A task's marker and options follow the new name unchanged; for a note `rest` is empty.
    return name + rest;
}

} // namespace

void append_renamed(LineStore& db, const LineStore& lines, bool tasks) {
    // The names are taken before the first append, so they are those of the database alone.
    NameSet names = names_of(db, tasks);
    db.reserve(db.size() + lines.size());
    for (const QString& line : lines)
        db.append(renamed_line(line, tasks, names));
}

DbChange import_lines(Session& session, const LineStore& import_list, QDate today) {
    const bool tasks = session.mode == Mode::Tasks;
    DbChange change = session.current_database().apply([&](LineStore& db, DbChange& appended) {
        // The size before the append is the position of the first new line: 10 for a database of
        // 10 lines.
        if (!import_list.isEmpty())
            appended.appended_from = db.size();
        append_renamed(db, import_list, tasks);
    });
    // The pass must follow the append to reach the imported tasks as well. The lines it reports
    // let update_header_index refresh entries that stood before the import.
    if (tasks)
        change.replaced = shift_repeating_tasks(session, today);
    return change;
}

ImportResult import_file(Session& session, const QString& path, const QByteArray& legacy_codec,
                         QDate today, ForeignFile foreign) {
    // This is checked before the file is even loaded, so an unreadable database is neither added
    // to nor written.
    if (current_db_unreadable(session))
        return {ImportStatus::Unreadable,
                QCoreApplication::translate(
                    "Import", "The database file \"%1\" could not be read, so nothing is "
                              "imported into it. Open or create a database first.")
                    .arg(session.current_path()),
                {},
                {}};
    const LoadResult loaded = load_db_file(path, legacy_codec);
    if (loaded.status == LoadStatus::Missing)
        return {ImportStatus::Unreadable,
                QCoreApplication::translate("Import",
                                            "The file \"%1\" does not exist. Nothing was imported.")
                    .arg(path),
                {},
                {}};
    if (loaded.status == LoadStatus::Unreadable)
        return {ImportStatus::Unreadable,
                QCoreApplication::translate(
                    "Import", "The file \"%1\" cannot be read. Nothing was imported.\n%2")
                    .arg(path, loaded.error),
                {},
                {}};
    if (loaded.status == LoadStatus::Refused)
        return {ImportStatus::Unreadable,
                loaded.error + QCoreApplication::translate("Import", " Nothing was imported."),
                {},
                {}};
    // The question is returned with the session untouched; a later call with ForeignFile::Accept
    // loads the file again.
    if (loaded.looks_foreign && foreign == ForeignFile::Ask)
        return {ImportStatus::Question, foreign_file_question(path), {}, {}};
    ImportResult result;
    result.change = import_lines(session, loaded.lines, today);
    // Writing comes after import_lines so that the file also gets the shifted tasks.
    result.written = write_current_db(session);
    return result;
}
