#pragma once

#include "result_rows.h"
#include "test_files.h"

#include "app/db_operations.h"
#include "store/db_file.h"
#include "store/db_stamp.h"
#include "store/session.h"

#include <QDate>
#include <QTemporaryDir>

// A session over one database file in a temporary data folder, in notes
// (Mode::Notes) or tasks (Mode::Tasks), loaded and indexed for an empty search as at
// start-up on `today`. Backups and the trash go to Backup/ in that folder.
struct TestDatabase {
    QTemporaryDir dir;
    Session session;
    QDate today;

    TestDatabase(Mode mode, const QStringList& lines, QDate today_date) : today(today_date) {
        session.mode = mode;
        session.backup_dir = dir.filePath("Backup/");
        session.notes.path = dir.filePath("notes.hvdn");
        session.tasks.path = dir.filePath("tasks.hvdt");
        write_bytes(session.current_path(), crlf(lines));
        session.current_stamp() = take_db_stamp(session.current_path());
        session.current_database().replace_lines(load_db_file(session.current_path(), {}).lines);
        reload();
    }
    // The rows rebuilt for an empty search.
    void reload() {
        if (session.mode == Mode::Tasks)
            reload_tasks(session, {}, {}, today, {}, false);
        else
            reload_notes(session, {}, {}, false);
    }
    // The database file's bytes now.
    QByteArray file() const { return read_bytes(session.current_path()); }
    // The rows of records with `keys`, in the order of their header lines.
    QList<int> rows_of(const QString& keys) const { return ::rows_of(session.result_rows, keys); }
    int row_of(const QString& keys) const { return rows_of(keys).value(0, -1); }
};
