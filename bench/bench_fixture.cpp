#include "bench_fixture.h"
#include "app/db_operations.h"

#include "store/db_file.h"
#include "store/header_index.h"

#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <memory>

const BenchDb& bench_db(int records, bool tasks) {
    static QTemporaryDir dir;
    static std::map<std::pair<int, bool>, BenchDb> made;
    auto it = made.find({records, tasks});
    if (it != made.end())
        return it->second;
    BenchDb db;
    CorpusOptions options;
    options.records = records;
    options.tasks = tasks;
    db.lines = make_corpus(options);
    db.path = dir.filePath(QStringLiteral("%1.%2").arg(records).arg(tasks ? "hvdt" : "hvdn"));
    QFile file(db.path);
    if (file.open(QIODevice::WriteOnly))
        db.file_size = file.write(corpus_file_bytes(db.lines));
    return made.emplace(std::pair{records, tasks}, std::move(db)).first->second;
}

Workspace& bench_workspace(int records, bool tasks) {
    static std::map<std::pair<int, bool>, std::unique_ptr<Workspace>> made;
    auto& ws = made[{records, tasks}];
    if (!ws) {
        ws = std::make_unique<Workspace>();
        ws->task_mode = tasks ? 1 : 0;
        // Loaded from the file, as the program does, so that the lines lie in
        // memory as they do there.
        ws->current_db() = load_db_file(bench_db(records, tasks).path, "windows-1251").lines;
        if (tasks)
            reload_SFdb_tasks(*ws, u"", {}, QDate(2024, 1, 15), u"", false);
        else
            reload_SFdb_notes(*ws, u"", u"", false);
    }
    return *ws;
}
