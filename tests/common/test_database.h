#pragma once

#include "result_rows.h"
#include "test_files.h"

#include "app/db_operations.h"
#include "store/db_file.h"
#include "store/db_stamp.h"
#include "store/workspace.h"

#include <QDate>
#include <QTemporaryDir>

// A workspace over one database file in a temporary data folder, in notes
// (Mode::Notes) or tasks (Mode::Tasks), loaded and indexed for an empty search as at
// start-up on `today`. Backups and the trash go to Backup/ in that folder.
struct TestDatabase {
    QTemporaryDir dir;
    Workspace ws;
    QDate today;

    TestDatabase(Mode mode, const QStringList& lines, QDate today_date) : today(today_date) {
        ws.mode = mode;
        ws.backup_dir = dir.filePath("Backup/");
        ws.notes.path = dir.filePath("notes.hvdn");
        ws.tasks.path = dir.filePath("tasks.hvdt");
        write_bytes(ws.current_path(), crlf(lines));
        ws.current_stamp() = take_db_stamp(ws.current_path());
        ws.current_database().replace_lines(load_db_file(ws.current_path(), {}).lines);
        reload();
    }
    // The rows rebuilt for an empty search.
    void reload() {
        if (ws.mode == Mode::Tasks)
            reload_tasks(ws, {}, {}, today, {}, false);
        else
            reload_notes(ws, {}, {}, false);
    }
    // The database file's bytes now.
    QByteArray file() const { return read_bytes(ws.current_path()); }
    // The rows of records with `keys`, in the order of their header lines.
    QList<int> rows_of(const QString& keys) const { return ::rows_of(ws.result_rows, keys); }
    int row_of(const QString& keys) const { return rows_of(keys).value(0, -1); }
};
