/*
 * Builds the databases and loaded sessions that the benchmarks share, on first request, and keeps
 * them in function-local statics. A session request goes through bench_db, which writes a
 * generated file once and then returns the same entry. Edits run on a copy, so they leave the
 * generated file as it was.
 */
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
    // Map nodes do not move when others are added, so the returned reference stays valid.
    return made.emplace(std::pair{records, tasks}, std::move(db)).first->second;
}

Session& bench_session(int records, bool tasks) {
    static std::map<std::pair<int, bool>, std::unique_ptr<Session>> made;
    auto& session = made[{records, tasks}];
    if (!session) {
        session = std::make_unique<Session>();
        open_session(*session, bench_db(records, tasks).path, tasks);
    }
    return *session;
}

Session& edit_session(int records, const char* name) {
    static std::unique_ptr<Session> session;
    static QString made_for;
    const QString path = temp_dir().filePath(QStringLiteral("%1-%2.hvdn").arg(name).arg(records));
    // The path holds name and size, so another size under the same name reloads; the same pair
    // again returns the session with its earlier edits.
    if (!session || made_for != path) {
        session.reset(); // the old one goes before the new one is loaded
        // QFile::copy does not overwrite, so a copy left by an earlier request has to go first.
        QFile::remove(path);
        QFile::copy(bench_db(records, false).path, path);
        session = std::make_unique<Session>();
        open_session(*session, path, false);
        made_for = path;
    }
    return *session;
}
