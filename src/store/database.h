#pragma once

#include "record/mode.h"
#include "store/db_change.h"
#include "store/db_stamp.h"
#include "store/line_store.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// One database file and the lines the program holds of it. Every change of
// the lines goes through apply() or replace_lines(), so whoever follows the
// lines (the search, the window) hears of each change exactly once.
class Database : public QObject {
    Q_OBJECT

  public:
    explicit Database(Mode mode, QObject* parent = nullptr);
    // A copy takes the data only: no parent, no connections. A search run for
    // another process works on such a copy and leaves the window's lists alone.
    Database(const Database& other);
    Database& operator=(const Database& other);

    Mode mode() const { return mode_; }

    QString path;
    // What was last read from or written to the file, to notice a change made
    // there behind the program's back.
    DbStamp stamp;
    // The lines as last read or written: the base a change made on disk by
    // another program is merged against.
    LineStore base;

    const LineStore& lines() const { return lines_; }

    // Runs `edit` over the lines; it notes in its DbChange what it did.
    // changed() is emitted once, unless the change is empty.
    using Edit = std::function<void(LineStore&, DbChange&)>;
    DbChange apply(const Edit& edit);
    // Takes `lines` as the whole list (a load, an open, a reload, a merge).
    void replace_lines(LineStore lines);
    // Appends `lines` at the end.
    DbChange append(const QStringList& lines);

    // The lines hold changes the file lacks: a write failed or was refused,
    // or a question about it went unanswered.
    bool unwritten() const { return unwritten_; }
    void set_unwritten(bool unwritten);

    // True when the file could not be read when it was loaded: the lines
    // lack what it holds, so it is never written over. `unreadable_at_start`
    // lists the files the start-up could not load.
    bool read_failed(const QStringList& unreadable_at_start) const;

    // Writes the lines over the file with the checked writer, under the
    // database's lock, unless the file could not be read or (IfUnchanged)
    // changed on disk. A write that succeeds stamps the file anew and clears
    // the unwritten state; any other outcome sets it.
    DbWriteResult write(WriteCheck check, const QStringList& unreadable_at_start);

  signals:
    void changed(const DbChange& change);
    void unwritten_changed(bool unwritten);

  private:
    DbWriteResult write_once(WriteCheck check, const QStringList& unreadable_at_start);

    Mode mode_;
    LineStore lines_;
    bool unwritten_ = false;
};

// The trailing empty line a list ends with, added when it lacks one.
DbChange append_trailing_empty_line(Database& db);

// The change that replaces a list of `old_size` lines as a whole.
DbChange whole_list_change(qsizetype old_size);
// True for a change made by whole_list_change.
bool is_whole_list_change(const DbChange& change);
