#include "store/trash.h"

#include "store/db_file.h"
#include "store/db_format.h"
#include "store/db_lock.h"
#include "store/db_stamp.h"
#include "store/safe_write.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

constexpr QStringView time_format = u"yyyy-MM-dd HH:mm";
constexpr QStringView deleted_word = u"Deleted ";
constexpr QStringView replaced_word = u"Replaced ";

// Where each entry starts and ends (one past its last line) in the file.
struct Span {
    qsizetype begin;
    qsizetype end;
};

QList<Span> entry_spans(const QStringList& lines) {
    QList<Span> spans;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!is_header_trimmed(lines[i]))
            continue;
        if (!spans.isEmpty())
            spans.last().end = i;
        spans.append({i, lines.size()});
    }
    return spans;
}

// Reads a time line into `entry`; false when `line` is none.
bool read_time_line(const QString& line, TrashEntry& entry) {
    QStringView rest;
    if (line.startsWith(deleted_word)) {
        entry.reason = TrashReason::Deleted;
        rest = QStringView(line).mid(deleted_word.size());
    } else if (line.startsWith(replaced_word)) {
        entry.reason = TrashReason::Replaced;
        rest = QStringView(line).mid(replaced_word.size());
    } else {
        return false;
    }
    entry.when = QDateTime::fromString(rest.toString(), time_format.toString());
    return entry.when.isValid();
}

TrashEntry entry_of(const QStringList& lines, Span span) {
    TrashEntry entry;
    entry.lines = lines.mid(span.begin, span.end - span.begin);
    entry.record = entry.lines;
    if (entry.lines.size() > 1 && read_time_line(entry.lines[1], entry))
        entry.record.removeAt(1);
    else
        entry.when = QDateTime();
    entry.record = trimmed_record(entry.record);
    return entry;
}

bool kept(const TrashEntry& entry, qsizetype index, qsizetype count, const TrashLimits& limits,
          QDate today) {
    if (index >= count - qMax(limits.entries, 0))
        return true;
    return entry.when.isValid() && entry.when.date() >= today.addDays(-qMax(limits.days, 0));
}

} // namespace

QString trash_path(const QString& backup_dir, const QString& db_path) {
    return backup_dir + QStringLiteral("trash_") + QFileInfo(db_path).fileName();
}

QStringList trimmed_record(QStringList record) {
    while (record.size() > 1 && record.last().isEmpty())
        record.removeLast();
    return record;
}

QStringList trash_entry_lines(const QStringList& record, TrashReason reason,
                              const QDateTime& when) {
    QStringList lines = trimmed_record(record);
    if (lines.isEmpty())
        return lines;
    const QStringView word = reason == TrashReason::Deleted ? deleted_word : replaced_word;
    lines.insert(1, word.toString() + when.toString(time_format.toString()));
    return lines;
}

QList<TrashEntry> read_trash_entries(const QStringList& trash_lines) {
    QList<TrashEntry> entries;
    for (const Span span : entry_spans(trash_lines))
        entries.append(entry_of(trash_lines, span));
    return entries;
}

QStringList pruned_trash_lines(const QStringList& trash_lines, const TrashLimits& limits,
                               QDate today) {
    const QList<Span> spans = entry_spans(trash_lines);
    QStringList out = trash_lines.mid(0, spans.isEmpty() ? trash_lines.size() : spans[0].begin);
    for (qsizetype i = 0; i < spans.size(); ++i) {
        if (kept(entry_of(trash_lines, spans[i]), i, spans.size(), limits, today))
            out.append(trash_lines.mid(spans[i].begin, spans[i].end - spans[i].begin));
    }
    return out;
}

bool remove_trash_entry(QStringList& trash_lines, const QStringList& entry_lines) {
    const QList<Span> spans = entry_spans(trash_lines);
    for (qsizetype i = spans.size() - 1; i >= 0; --i) {
        const Span s = spans[i];
        if (trimmed_record(trash_lines.mid(s.begin, s.end - s.begin)) ==
            trimmed_record(entry_lines)) {
            trash_lines.remove(s.begin, s.end - s.begin);
            return true;
        }
    }
    return false;
}

TrashRead read_trash_file(const TrashFile& trash) {
    TrashRead read;
    // A link planted where the trash goes is replaced by the next write; what
    // it points to is never read into the trash.
    LoadResult loaded;
    if (!QFileInfo(trash.path).isSymLink())
        loaded = load_db_file(trash.path, trash.legacy);
    // A trash refused as too large (or as no ordinary file) is no empty one:
    // writing the new entry alone would drop all it holds.
    if (loaded.status == LoadStatus::Unreadable || loaded.status == LoadStatus::Refused) {
        read.error = QCoreApplication::translate("Trash", "The trash \"%1\" cannot be read: %2")
                         .arg(trash.path, loaded.error);
        return read;
    }
    read.ok = true;
    read.lines = loaded.lines;
    return read;
}

TrashWriteResult change_trash_file(const TrashFile& trash,
                                   const std::function<bool(QStringList&)>& change) {
    const QString folder = QFileInfo(trash.path).absolutePath();
    // The database's writers take turns at its trash too.
    // A lock that cannot be had because the database's own folder is gone
    // guards nothing there: the trash beside it is still written.
    const DbLock lock(trash.db_path);
    if (!lock.held() && lock.busy())
        return {false, lock.error()};
    remove_stale_temp_files(trash.path);
    // A program that takes no lock may write the trash between the read and
    // the rename: that write is kept and the change made again over it.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!make_private_dir(folder))
            return {false, QCoreApplication::translate(
                               "Trash", "Cannot create the folder \"%1\" for the trash \"%2\".")
                               .arg(folder, trash.path)};
        const DbStamp before = take_db_stamp(trash.path);
        TrashRead read = read_trash_file(trash);
        if (!read.ok)
            return {false,
                    read.error + QCoreApplication::translate("Trash", "\nIt is not written over.")};
        if (!change(read.lines))
            return {};
        SafeWriteOptions options;
        options.mode = file_mode(trash.db_path);
        options.replace_link = true;
        options.still_unchanged = [&] { return !changed_on_disk(before, trash.path); };
        const WriteResult written = write_db_file(trash.path, LineStore(read.lines), options);
        if (written.ok)
            return {};
        if (!written.changed)
            return {false, written.error};
    }
    return {false, QCoreApplication::translate(
                       "Trash", "The trash \"%1\" kept being changed by another program "
                                "while Halvedon wrote it.")
                       .arg(trash.path)};
}

TrashWriteResult append_to_trash(const TrashFile& trash, const QStringList& entry_lines) {
    return change_trash_file(trash, [&](QStringList& lines) {
        lines.append(entry_lines);
        return true;
    });
}

TrashWriteResult prune_trash_file(const TrashFile& trash, const TrashLimits& limits, QDate today) {
    if (!QFileInfo::exists(trash.path))
        return {};
    return change_trash_file(trash, [&](QStringList& lines) {
        QStringList pruned = pruned_trash_lines(lines, limits, today);
        if (pruned.size() == lines.size())
            return false;
        lines = std::move(pruned);
        return true;
    });
}
