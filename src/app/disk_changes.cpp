/*
 * Reconciles the databases held in the session with files that other programs have changed. Each
 * Database carries three things that must move together: its lines, the base (the version last
 * exchanged with the disk) and the stamp of that version. A reload replaces all three from the
 * file; a merge compares base, own lines and the file's lines, then writes the outcome against the
 * new stamp. Files that look emptied or cut short are neither loaded nor merged, but reported, and
 * written over only through replace_not_whole_file. Conflict copies go through the same merge,
 * with a base that first has to be proven.
 */
#include "app/disk_changes.h"

#include "store/db_file.h"
#include "store/db_lock.h"
#include "store/record_merge.h"
#include "store/repeating_tasks.h"
#include "store/session.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

// The file as it is now, with the stamp taken before it was read, so a
// change made while reading shows up at the write.
struct DiskFile {
    DbStamp stamp;
    LoadResult loaded;
    Wholeness wholeness = Wholeness::Whole;
    // Readable and usable are kept apart so that callers can answer differently: an unreadable
    // file cannot be merged at all, while one that reads but is not whole is reported as emptied
    // or cut short.
    bool readable_database() const { return loaded.status == LoadStatus::Ok && !loaded.no_header; }
    bool usable() const { return readable_database() && wholeness == Wholeness::Whole; }
};

// `last_known`: the version last read or written, against which a file cut
// short is told apart.
DiskFile read_disk_file(const QString& path, const QByteArray& legacy,
                        const LineStore& last_known = {}) {
    DbStamp stamp = take_db_stamp(path);
    DiskFile file{stamp, load_db_file(path, legacy), Wholeness::Whole};
    // The wholeness is judged only for a file that loaded. After a failed load it stays Whole, so
    // that value means nothing until the load status has been checked.
    if (file.loaded.status == LoadStatus::Ok)
        file.wholeness = version_wholeness(file.loaded.lines, last_known);
    return file;
}

QString cannot_merge_message(const QString& path, const LoadResult& loaded) {
    if (loaded.status != LoadStatus::Ok)
        return QCoreApplication::translate(
                   "DiskChanges", "The file \"%1\" was changed by another program and cannot be "
                                  "read now, so it cannot be merged with your changes.\n%2")
            .arg(path, loaded.error);
    // Callers come here only when readable_database() is false, so a file that did load is one
    // without a header.
    return QCoreApplication::translate(
               "DiskChanges", "The file \"%1\" was changed by another program and no longer looks "
                              "like a Halvedon database, so it cannot be merged with your changes.")
        .arg(path);
}

QString not_whole_message(const QString& path, Wholeness wholeness) {
    if (wholeness == Wholeness::Empty)
        return QCoreApplication::translate("DiskChanges",
                                           "The file \"%1\" was emptied by another program.")
            .arg(path);
    return QCoreApplication::translate(
               "DiskChanges", "The file \"%1\" now holds only the first part of the version "
                              "Halvedon last read or wrote: another program is still writing it, "
                              "or cut it short.")
        .arg(path);
}

// Nothing has been written at this point, so the result carries ChangedOnDisk as its write status
// and a caller that looks only at the write does not take it for done.
DiskChangeResult not_whole(const QString& path, Wholeness wholeness) {
    return {
        DiskChange::NotWhole, not_whole_message(path, wholeness), {WriteStatus::ChangedOnDisk, {}}};
}

// A free name beside `path` for a copy of it: "notes.hvdn.cut-20261218-070500".
// The suffix after the database's own keeps sync tools and Halvedon from
// taking the copy for a database or a conflict copy.
QString copy_path_beside(const QString& path, const QString& kind) {
    const QString stem = path + u'.' + kind + u'-' +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = stem;
    // The time in the name is exact to the second, so a second copy of the same kind within that
    // second gets "-2", the next one "-3". The link test also catches a link whose target is
    // missing, which exists() reports as absent.
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = stem + u'-' + QString::number(n);
    return name;
}

// Writes `lines` as a copy beside `path`; the copy's path, or "".
QString keep_copy_beside(const QString& path, const QString& kind, const LineStore& lines) {
    // The copy holds the same records as the database, so it takes over the database file's
    // permissions. A failed write gives an empty path, which callers take as "no copy".
    const QString copy = copy_path_beside(path, kind);
    SafeWriteOptions options;
    options.mode = file_mode(path);
    options.replace_link = true;
    return write_db_file(copy, lines, options).ok ? copy : QString();
}

QString kept_copies_text(const QStringList& kept) {
    if (kept.isEmpty())
        return QCoreApplication::translate(
            "DiskChanges", "Neither version could be kept as a copy beside the database.");
    return QCoreApplication::translate("DiskChanges", "Both versions were kept as copies: %1.")
        .arg(kept.join(QStringLiteral(", ")));
}

// "your 5 records", "its 1 record": the counted half of "delete 2 of your 5
// records", declined for its number. English takes its singular from a text
// of its own.
QString records_of_yours(int count) {
    if (count == 1)
        return QCoreApplication::translate("DiskChanges", "your 1 record", "delete 1 of ...");
    return QCoreApplication::translate("DiskChanges", "your %n records", "delete 2 of ...", count);
}

QString records_of_its(int count) {
    if (count == 1)
        return QCoreApplication::translate("DiskChanges", "its 1 record", "delete 1 of ...");
    return QCoreApplication::translate("DiskChanges", "its %n records", "delete 2 of ...", count);
}

QString records_held_here(int count) {
    if (count == 1)
        return QCoreApplication::translate("DiskChanges", "1 record held here", "delete 1 of ...");
    return QCoreApplication::translate("DiskChanges", "%n records held here", "delete 2 of ...",
                                       count);
}

// The counts come in pairs: with 2 of 5 records dropped from ours and 1 of 4 from theirs, the text
// reads "would delete 2 of your 5 records and 1 of its 4 records".
QString drops_many_question(const QString& path, const RecordMerge& merged,
                            const QStringList& kept) {
    return QCoreApplication::translate(
               "DiskChanges",
               "The file \"%1\" was changed by another program. Merging it with your version "
               "would delete %2 of %3 and %4 of %5.\n%6\n\nYes merges and writes the file. No "
               "keeps your version in the window, unwritten, and leaves the file as it is.")
        .arg(path)
        .arg(merged.dropped_from_ours)
        .arg(records_of_yours(merged.records_ours))
        .arg(merged.dropped_from_theirs)
        .arg(records_of_its(merged.records_theirs))
        .arg(kept_copies_text(kept));
}

// Used when the caller has asked neither for a question nor given approval. No copies are made in
// that case, so the text does not mention them.
QString drops_many_refused(const QString& path, const RecordMerge& merged) {
    return QCoreApplication::translate(
               "DiskChanges",
               "The file \"%1\" was changed by another program. Merging it would delete %2 of "
               "%3 and %4 of %5, which is not done without a question.")
        .arg(path)
        .arg(merged.dropped_from_ours)
        .arg(records_held_here(merged.records_ours))
        .arg(merged.dropped_from_theirs)
        .arg(records_of_its(merged.records_theirs));
}

DbWriteResult write_database(Session& session, Database& db,
                             WriteCheck check = WriteCheck::IfUnchanged) {
    return db.write(check, session.unreadable_paths);
}

// Merges `theirs` into the list of `db` and writes it; a merge that drops
// many records waits for the user's word, with both versions kept.
DiskChangeResult merge_and_write(Session& session, Database& db, const DiskFile& theirs,
                                 const QByteArray& legacy, MergeApproval approval) {
    RecordMerge merged =
        merge_records(db.base, db.lines(), theirs.loaded.lines, db.mode() == Mode::Tasks, legacy);
    // This is decided before the database is touched: when the merge is held back, lines, base and
    // stamp stay as they were, and an approved call later merges again from the same state.
    if (approval != MergeApproval::Approved && drops_many_records(merged)) {
        QStringList kept;
        if (approval == MergeApproval::AskFirst) {
            kept << keep_copy_beside(db.path, QStringLiteral("mine"), db.lines())
                 << keep_copy_beside(db.path, QStringLiteral("theirs"), theirs.loaded.lines);
            // A copy that could not be written left an empty path in the list; it is taken out so
            // that the message names only files that exist.
            kept.removeAll(QString());
        }
        return {DiskChange::DropsMany,
                approval == MergeApproval::AskFirst ? drops_many_question(db.path, merged, kept)
                                                    : drops_many_refused(db.path, merged),
                {WriteStatus::ChangedOnDisk, {}}};
    }
    db.replace_lines(std::move(merged.lines));
    // The stamp is that of the file just merged, not of the one known before. The write then goes
    // over exactly this version, and a replacement made in the meantime shows up as ChangedOnDisk.
    db.stamp = theirs.stamp;
    // The base becomes the file's version, not the merged one, since that is what the disk holds
    // until the write succeeds. Say ours added C and theirs added D: with D in the base and C not,
    // a further round still sees C as an addition made here.
    db.base = theirs.loaded.lines;
    DiskChangeResult result{
        DiskChange::Merged,
        QCoreApplication::translate("DiskChanges", "\"%1\" was changed by another program: %2.")
            .arg(db.path, merge_summary(merged)),
        {}};
    result.written = write_database(session, db);
    return result;
}

} // namespace

// Only compares the stamp kept with the database; the session stays as it is, and reloading or
// merging is left to the caller.
bool mode_changed_on_disk(const Session& session, Mode mode) {
    const QString& path = session.database(mode).path;
    return changed_on_disk(session.database(mode).stamp, path);
}

DiskChangeResult reload_from_disk(Session& session, Mode mode, const QByteArray& legacy_codec) {
    Database& db = session.database(mode);
    DiskFile now = read_disk_file(db.path, legacy_codec, db.base);
    if (now.readable_database() && now.wholeness != Wholeness::Whole)
        return not_whole(db.path, now.wholeness);
    // What is left here is a file that failed to load or has no header. The default result is
    // returned, with lines, base and stamp untouched.
    if (!now.usable())
        return {};
    db.replace_lines(std::move(now.loaded.lines));
    // The base is taken before the recurring tasks are shifted below, so those shifts count as
    // changes made here when a later merge compares the versions.
    db.base = db.lines();
    db.stamp = now.stamp;
    db.set_unwritten(false);
    // As Open does: the days left and colours of today, the recurring
    // tasks moved on; written with the next change.
    if (mode == Mode::Tasks)
        shift_repeating_tasks(session, session.clock());
    return {DiskChange::Reloaded, {}, {}};
}

DiskChangeResult merge_with_disk(Session& session, Mode mode, const QByteArray& legacy_codec,
                                 MergeApproval approval) {
    Database& db = session.database(mode);
    const DbLock lock(db.path); // the file read is the file written over
    // Declared outside the loop because it has to outlive a round: if the first round merged but
    // could not write, and the second finds the stamp matching, the result still says Merged and
    // keeps its message.
    DiskChangeResult result;
    // A sync tool may replace the file again while it is merged: a few rounds.
    for (int round = 0; round < 3; ++round) {
        if (!changed_on_disk(db.stamp, db.path)) {
            result.written = write_database(session, db);
        } else {
            // The file is read again in each round that finds it changed, and by then db.base is
            // the version merged in the round before.
            const DiskFile theirs = read_disk_file(db.path, legacy_codec, db.base);
            if (!theirs.readable_database())
                return {DiskChange::CannotMerge,
                        cannot_merge_message(db.path, theirs.loaded),
                        {WriteStatus::ChangedOnDisk, {}}};
            if (!theirs.usable())
                return not_whole(db.path, theirs.wholeness);
            result = merge_and_write(session, db, theirs, legacy_codec, approval);
            if (result.what == DiskChange::DropsMany)
                return result;
        }
        // Success and other failures alike end the loop; only another change of the file is worth
        // a further round. After the third one ChangedOnDisk is handed to the caller.
        if (result.written.status != WriteStatus::ChangedOnDisk)
            break;
    }
    return result;
}

QString keep_disk_version(const Session& session, Mode mode, const QByteArray& legacy_codec) {
    const QString& path = session.database(mode).path;
    const DiskFile now = read_disk_file(path, legacy_codec);
    // The wholeness is deliberately not asked for, as a file cut short is just what is to be kept.
    // An empty result means that there was nothing to keep, or that the copy could not be written.
    if (now.loaded.status != LoadStatus::Ok || now.loaded.lines.isEmpty())
        return {};
    return keep_copy_beside(path, QStringLiteral("cut"), now.loaded.lines);
}

// `kept` is the path that keep_disk_version returned; when it is empty, the sentence about the
// copy is left out. The file is read once more against the base to tell whether it was emptied or
// cut short.
QString not_whole_kept_message(const Session& session, Mode mode, const QByteArray& legacy_codec,
                               const QString& kept) {
    const QString& path = session.database(mode).path;
    const DiskFile now = read_disk_file(path, legacy_codec, session.database(mode).base);
    QString text = not_whole_message(path, now.wholeness) + u' ' +
                   QCoreApplication::translate(
                       "DiskChanges", "Halvedon keeps its own version in the window, marked "
                                      "unwritten; nothing is written over the file without your "
                                      "word.");
    if (!kept.isEmpty())
        text += u' ' +
                QCoreApplication::translate("DiskChanges", "The file's version was kept as \"%1\".")
                    .arg(kept);
    return text;
}

QString replace_not_whole_question(const Session& session, Mode mode,
                                   const QByteArray& legacy_codec) {
    const QString& path = session.database(mode).path;
    const DiskFile now = read_disk_file(path, legacy_codec, session.database(mode).base);
    return not_whole_message(path, now.wholeness) + QStringLiteral("\n\n") +
           QCoreApplication::translate(
               "DiskChanges", "Yes writes your version over it; the file's version is first kept "
                              "as a copy beside it. No leaves the file as it is and keeps your "
                              "version in the window, unwritten.");
}

DiskChangeResult replace_not_whole_file(Session& session, Mode mode,
                                        const QByteArray& legacy_codec) {
    // The file may have been completed while the user was being asked. So the normal merge is
    // tried first, and only a file that is still not whole goes on to be overwritten.
    const DiskChangeResult merged = merge_with_disk(session, mode, legacy_codec);
    if (merged.what != DiskChange::NotWhole)
        return merged;
    Database& db = session.database(mode);
    // The copy has to be made before the write below, which would otherwise destroy the only
    // version of the file's content.
    const QString kept = keep_disk_version(session, mode, legacy_codec);
    // Overwrite is needed here, since the stamp still belongs to the version before the file was
    // cut and the usual check would refuse the write.
    DiskChangeResult result{
        DiskChange::Merged, {}, write_database(session, db, WriteCheck::Overwrite)};
    if (result.written.ok() && !kept.isEmpty())
        result.message = QCoreApplication::translate(
                             "DiskChanges",
                             "\"%1\" was written over; the version found there was kept as \"%2\".")
                             .arg(db.path, kept);
    return result;
}

QStringList conflict_copies(const QString& db_path) {
    const QFileInfo db(db_path);
    // The name is escaped so that its dots and brackets match literally. For "notes.hvdn" the stem
    // is "notes" and the suffix "\.hvdn", and the sync tool's addition has to stand between the
    // two, as in "notes.sync-conflict-1.hvdn".
    const QString stem = QRegularExpression::escape(db.completeBaseName());
    const QString suffix =
        db.suffix().isEmpty() ? QString() : QRegularExpression::escape(u'.' + db.suffix());
    // Syncthing, Nextcloud and ownCloud, Dropbox ("notes (Ann's conflicted copy 2026-12-17)").
    const QRegularExpression copy(QStringLiteral("^%1(\\.sync-conflict-[^/]*|_conflict-[^/]*| "
                                                 "\\([^/]*conflicted copy[^/]*\\))%2$")
                                      .arg(stem, suffix));
    QStringList found;
    const QDir dir = db.absoluteDir();
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Files, QDir::Name))
        if (copy.match(entry.fileName()).hasMatch())
            found << entry.absoluteFilePath();
    return found;
}

namespace {

// A free name in `folder` for `file_name`: itself, else " (2)", " (3)" … before the suffix.
QString free_name_in(const QString& folder, const QString& file_name) {
    // The folder is put directly before the name, so it has to end with a slash. A second
    // "notes.sync-conflict-1.hvdn" becomes "notes.sync-conflict-1 (2).hvdn", which keeps the
    // database's suffix at the end.
    const QFileInfo info(file_name);
    QString name = file_name;
    for (int n = 2; QFileInfo::exists(folder + name) || QFileInfo(folder + name).isSymLink(); ++n)
        name = QStringLiteral("%1 (%2).%3").arg(info.completeBaseName()).arg(n).arg(info.suffix());
    return name;
}

QString moved_away(const Session& session, const QString& copy) {
    const QString name = free_name_in(session.backup_dir, QFileInfo(copy).fileName());
    // Once out of the database's folder, the copy is no longer found by conflict_copies and is not
    // merged a second time. The texts start with a space because they are appended to the merge
    // message.
    if (QDir().mkpath(session.backup_dir) && QFile::rename(copy, session.backup_dir + name))
        return QCoreApplication::translate("DiskChanges", " The copy was moved to \"%1\".")
            .arg(session.backup_dir + name);
    return QCoreApplication::translate(
               "DiskChanges", " The copy could not be moved to \"%1\" and stays where it is.")
        .arg(session.backup_dir);
}

// The rolling backups of the database at `db_path` ("09_notes.hvdn",
// "10__notes.hvdn"), newest first.
QFileInfoList backups_of(const Session& session, const QString& db_path) {
    const QString name = QRegularExpression::escape(QFileInfo(db_path).fileName());
    // The whole name has to match, so a conflict copy moved to the same folder, such as
    // "notes.sync-conflict-1.hvdn", is not taken for a backup.
    const QRegularExpression backup(QStringLiteral("^\\d\\d__?%1$").arg(name));
    QFileInfoList found;
    for (const QFileInfo& entry : QDir(session.backup_dir).entryInfoList(QDir::Files, QDir::Time))
        if (backup.match(entry.fileName()).hasMatch())
            found << entry;
    return found;
}

// The base for a conflict copy: the newest version this program read or
// wrote (the one it holds, or a rolling backup) whose bytes the copy starts
// with. Every record of such a version stands unchanged in the copy, so a
// record missing from ours was deleted here on purpose. File dates prove
// nothing. Without such a version, the empty base keeps every record of both.
LineStore proven_base(const Session& session, Mode mode, const QByteArray& copy_bytes,
                      const QByteArray& legacy) {
    LineStore best;
    qsizetype best_size = 0;
    const auto consider = [&](const LineStore& version) {
        const QByteArray bytes = version.encoded();
        // The longest matching version wins, as it proves the most records. With a copy of 900
        // bytes, a matching base of 700 and a matching backup of 500, the base is used; a backup
        // of 800 bytes that differs anywhere from the copy's beginning is passed over. An empty
        // version is never chosen, because its size does not exceed 0.
        if (bytes.size() > best_size && copy_bytes.startsWith(bytes)) {
            best = version;
            best_size = bytes.size();
        }
    };
    // The base is considered, not the current lines, because those may hold edits that were never
    // on disk and so cannot be known to the copy.
    consider(session.database(mode).base);
    for (const QFileInfo& backup : backups_of(session, session.database(mode).path)) {
        const DiskFile version = read_disk_file(backup.absoluteFilePath(), legacy);
        if (version.usable())
            consider(version.loaded.lines);
    }
    return best;
}

QString copy_refused_message(const QString& copy, const DiskFile& file) {
    // The load status is tested as well, because the wholeness is only judged after a successful
    // load.
    if (file.loaded.status == LoadStatus::Ok && file.wholeness == Wholeness::Empty)
        return QCoreApplication::translate(
                   "DiskChanges", "The copy \"%1\" is empty, so it was not merged; it stays where "
                                  "it is.")
            .arg(copy);
    return QCoreApplication::translate(
               "DiskChanges", "The copy \"%1\" cannot be read or is no Halvedon database, so "
                              "it was not merged; it stays where it is.")
        .arg(copy);
}

} // namespace

DiskChangeResult merge_conflict_copy(Session& session, Mode mode, const QString& copy,
                                     const QByteArray& legacy_codec) {
    Database& db = session.database(mode);
    // No last known version is passed: the copy is a file of its own, and how it relates to our
    // versions is worked out by proven_base.
    const DiskFile theirs = read_disk_file(copy, legacy_codec);
    if (!theirs.usable())
        return {DiskChange::CannotMerge, copy_refused_message(copy, theirs), {}};
    RecordMerge merged =
        merge_records(proven_base(session, mode, theirs.loaded.lines.encoded(), legacy_codec),
                      db.lines(), theirs.loaded.lines, mode == Mode::Tasks, legacy_codec);
    db.replace_lines(std::move(merged.lines));
    DiskChangeResult result{DiskChange::Merged, {}, write_database(session, db)};
    // The database file itself had changed too. The list already contains the copy's records at
    // this point, so merging with the disk brings all three versions together.
    if (result.written.status == WriteStatus::ChangedOnDisk) {
        const DiskChangeResult again = merge_with_disk(session, mode, legacy_codec);
        // Any other outcome, such as a file that is not whole, goes to the caller unchanged, and
        // the copy stays where it is.
        if (again.what != DiskChange::Merged)
            return again;
        result.written = again.written;
    }
    result.message =
        QCoreApplication::translate("DiskChanges", "The copy \"%1\" was merged into \"%2\": %3.")
            .arg(copy, db.path, merge_summary(merged));
    // The copy is moved only after the merged list is on disk. If the write failed, it stays
    // beside the database and can be found and merged again.
    if (result.written.ok())
        result.message += moved_away(session, copy);
    return result;
}
