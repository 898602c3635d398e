// The core's work timed in one process, each measure alternating with its
// baseline turn by turn (paired.h); the ratio is the median of the turns'.
#include "bench_fixture.h"
#include "core_ops.h"
#include "paired.h"
#include "ratio_reporter.h"

#include <QFile>

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QStringList search_texts[] = {
    {},
    {QStringLiteral("ka")},
    {QStringLiteral("ka"), QStringLiteral("to")},
    {QStringLiteral("ka"), QStringLiteral("to"), QStringLiteral("ri")}};

bool read_file(const QString& path, QByteArray& buffer) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    buffer.resize(file.size());
    return file.read(buffer.data(), buffer.size()) == buffer.size();
}

// The floor of an edit: the database file's bytes (read before the clock
// starts) written to a new file beside it and synced, as any program that
// saves a file must.
bool write_sync(const QByteArray& bytes) {
    const QByteArray path = QFile::encodeName(bench_dir() + QStringLiteral("/plain-write"));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const bool ok = fd >= 0 &&
                    ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() &&
                    ::fdatasync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    return ok;
}

// Turns of a paired measure: fewer for larger files, 3 at a million records.
int pairs_for(const benchmark::State& state, int small, int large) {
    const auto records = state.range(0);
    return records >= 1000000 ? 3 : records >= 100000 ? large : small;
}

// Runs `edit` paired with the floor of writing the file as it is then.
template <class Edit> void edit_pairs(benchmark::State& state, Session& session, Edit&& edit) {
    static QByteArray bytes; // reused: no fresh memory is touched
    run_prepared_pairs(
        state, pairs_for(state, 15, 7), [&] { return write_sync(bytes); },
        [&] { read_file(session.current_path(), bytes); }, edit);
}

void BM_LoadIndexRate(benchmark::State& state) {
    const BenchDb& db = bench_db(int(state.range(0)), false);
    QByteArray buffer;
    run_pairs(
        state, pairs_for(state, 7, 5), [&] { return read_file(db.path, buffer); },
        [&] { return load_index_rate(db.path) > 0; });
}

void keystroke_pairs(benchmark::State& state, bool tasks) {
    Session& session = bench_session(int(state.range(0)), tasks);
    const QStringList& words = search_texts[state.range(1)];
    qsizetype rows = 0;
    run_pairs(
        state, pairs_for(state, 41, 21),
        [&] {
            benchmark::DoNotOptimize(count_keyword_starts(session, words));
            return true;
        },
        [&] {
            rows = keystroke(session, words, false);
            return true;
        });
    state.counters["rows"] = double(rows);
}
void BM_Keystroke(benchmark::State& state) {
    keystroke_pairs(state, false);
}
void BM_KeystrokeTasks(benchmark::State& state) {
    keystroke_pairs(state, true);
}

void body_search(benchmark::State& state, const QString& word) {
    Session& session = bench_session(int(state.range(0)), false);
    QByteArray bytes;
    read_file(bench_db(int(state.range(0)), false).path, bytes);
    qsizetype rows = 0;
    run_pairs(
        state, pairs_for(state, 21, 9),
        [&] {
            benchmark::DoNotOptimize(std::count(bytes.cbegin(), bytes.cend(), '\n'));
            return true;
        },
        [&] {
            rows = keystroke(session, {word}, true);
            return true;
        });
    state.counters["rows"] = double(rows);
}
// Found in most bodies / found nowhere, so every line is scanned.
void BM_BodySearchCommon(benchmark::State& state) {
    body_search(state, QStringLiteral("cat"));
}
void BM_BodySearchAbsent(benchmark::State& state) {
    body_search(state, QStringLiteral("zqx"));
}

const QStringList edit_body{QStringLiteral("first line of the body"), QString(),
                            QStringLiteral("third line, café")};

void BM_Add(benchmark::State& state) {
    Session& session = edit_session(int(state.range(0)), "add");
    static int n = 0; // keywords never met before, also across runs
    edit_pairs(state, session, [&] {
        return add_note(session, QStringLiteral("bench added %1").arg(++n), edit_body);
    });
}

// Where in the file the edited record stands: its first, middle or last.
qsizetype entry_at(const Session& session, int where) {
    const qsizetype n = index_size(session);
    return where == 0 ? 0 : where == 1 ? n / 2 : n - 1;
}

// Each turn saves the record at that place with a new body (Save moves it to
// the end of the file) after putting the old one in the trash.
void BM_Save(benchmark::State& state) {
    Session& session = edit_session(int(state.range(0)), "save");
    const int where = int(state.range(1));
    int turn = 0;
    edit_pairs(state, session, [&] {
        const int row = row_near_entry(session, entry_at(session, where));
        QStringList body = edit_body;
        body.append(QStringLiteral("turn %1").arg(++turn));
        return row >= 0 && trash_and_save_row(session, row, body);
    });
}

// Each turn deletes the record at that place, after putting it in the
// trash: the file shrinks by a record a turn.
void BM_Delete(benchmark::State& state) {
    Session& session = edit_session(int(state.range(0)), "delete");
    const int where = int(state.range(1));
    edit_pairs(state, session, [&] {
        const int row = row_near_entry(session, entry_at(session, where));
        return row >= 0 && trash_and_delete_row(session, row);
    });
}

void sizes(benchmark::internal::Benchmark* b) {
    for (int n : {1000, 10000, 100000, 1000000})
        b->Args({n});
}
void sizes_words(benchmark::internal::Benchmark* b) {
    for (int n : {1000, 10000, 100000, 1000000})
        for (int w = 0; w < 4; ++w)
            b->Args({n, w});
}
void sizes_places(benchmark::internal::Benchmark* b) {
    for (int n : {1000, 10000, 100000, 1000000})
        for (int where = 0; where < 3; ++where)
            b->Args({n, where});
}
// One iteration that runs its own pairs (run_pairs).
void paired(benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
}

} // namespace

// Every measure runs in pairs with its own baseline (run_pairs).
BENCHMARK(BM_LoadIndexRate)->Apply(paired)->Apply(sizes);
BENCHMARK(BM_Keystroke)->Apply(paired)->Apply(sizes_words);
BENCHMARK(BM_KeystrokeTasks)->Apply(paired)->Apply(sizes_words);
BENCHMARK(BM_BodySearchCommon)->Apply(paired)->Apply(sizes);
BENCHMARK(BM_BodySearchAbsent)->Apply(paired)->Apply(sizes);
BENCHMARK(BM_Add)->Apply(paired)->Apply(sizes);
BENCHMARK(BM_Save)->Apply(paired)->Apply(sizes_places);
BENCHMARK(BM_Delete)->Apply(paired)->Apply(sizes_places);

int main(int argc, char** argv) {
    // The figure of a paired measure is its median time ("measure_ms").
    auto measure = [](const char* family, const char* label, const char* target) {
        Measure m{family, label, "", target, "measure_ms"};
        return m;
    };
    return run_with_ratios(
        argc, argv,
        {measure("BM_LoadIndexRate", "Load + index + rate vs read (core start-up)", ""),
         measure("BM_Keystroke", "Keystroke, core (notes), vs rating floor", "<= 8 ms (1M: 16 ms)"),
         measure("BM_KeystrokeTasks", "Keystroke, core (tasks), vs rating floor",
                 "<= 8 ms (1M: 16 ms)"),
         measure("BM_BodySearchCommon", "Body search \"cat\" vs one pass", "<= 1.5x"),
         measure("BM_BodySearchAbsent", "Body search \"zqx\" vs one pass", "<= 1.5x"),
         measure("BM_Add", "Add vs write+fdatasync", "<= 1.5x"),
         measure("BM_Save", "Save+trash (0 first/1 mid/2 last) vs write+fdatasync", "<= 1.5x"),
         measure("BM_Delete", "Delete+trash (0 first/1 mid/2 last) vs write+fdatasync",
                 "<= 1.5x")});
}
