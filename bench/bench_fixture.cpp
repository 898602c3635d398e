#include "bench_fixture.h"
#include "app/db_operations.h"

#include "core_ops.h"

#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace {

QTemporaryDir& temp_dir() {
    static QTemporaryDir dir;
    return dir;
}

} // namespace

QString bench_dir() {
    return temp_dir().path();
}

const BenchDb& bench_db(int records, bool tasks) {
    static std::map<std::pair<int, bool>, BenchDb> made;
    auto it = made.find({records, tasks});
    if (it != made.end())
        return it->second;
    BenchDb db;
    CorpusOptions options;
    options.records = records;
    options.tasks = tasks;
    db.path =
        temp_dir().filePath(QStringLiteral("%1.%2").arg(records).arg(tasks ? "hvdt" : "hvdn"));
    QFile file(db.path);
    if (file.open(QIODevice::WriteOnly))
        db.file_size = file.write(corpus_file_bytes(make_corpus(options)));
    return made.emplace(std::pair{records, tasks}, std::move(db)).first->second;
}

Workspace& bench_workspace(int records, bool tasks) {
    static std::map<std::pair<int, bool>, std::unique_ptr<Workspace>> made;
    auto& ws = made[{records, tasks}];
    if (!ws) {
        ws = std::make_unique<Workspace>();
        open_workspace(*ws, bench_db(records, tasks).path, tasks);
    }
    return *ws;
}

Workspace& edit_workspace(int records, const char* name) {
    static std::unique_ptr<Workspace> ws;
    static QString made_for;
    const QString path = temp_dir().filePath(QStringLiteral("%1-%2.hvdn").arg(name).arg(records));
    if (!ws || made_for != path) {
        ws.reset(); // the old one goes before the new one is loaded
        QFile::remove(path);
        QFile::copy(bench_db(records, false).path, path);
        ws = std::make_unique<Workspace>();
        open_workspace(*ws, path, false);
        made_for = path;
    }
    return *ws;
}
