// The core's work timed in one process, each figure against a baseline run
// earlier in the same process (see the measures at the end).
#include "bench_fixture.h"
#include "core_ops.h"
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

// The file's bytes in one buffer that every read reuses, so that the read is
// not charged for first touching fresh memory.
QByteArray& file_buffer(int records) {
    static QByteArray buffer;
    static int filled_for = -1;
    const BenchDb& db = bench_db(records, false);
    if (filled_for != records) {
        buffer.resize(db.file_size);
        QFile file(db.path);
        if (!file.open(QIODevice::ReadOnly) ||
            file.read(buffer.data(), db.file_size) != db.file_size)
            buffer.clear();
        filled_for = records;
    }
    return buffer;
}

void BM_ReadBytes(benchmark::State& state) {
    const BenchDb& db = bench_db(int(state.range(0)), false);
    QByteArray& buffer = file_buffer(int(state.range(0)));
    for (auto _ : state) {
        QFile file(db.path);
        if (!file.open(QIODevice::ReadOnly) ||
            file.read(buffer.data(), buffer.size()) != db.file_size)
            state.SkipWithError("cannot read the database file");
    }
    state.counters["file_MB"] = double(db.file_size) / 1e6;
}

void BM_PassBytes(benchmark::State& state) {
    const QByteArray& buffer = file_buffer(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(std::count(buffer.cbegin(), buffer.cend(), '\n'));
}

void BM_WriteSync(benchmark::State& state) {
    const QByteArray& buffer = file_buffer(int(state.range(0)));
    const QByteArray path = QFile::encodeName(bench_dir() + QStringLiteral("/plain-write"));
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const bool ok = fd >= 0 &&
                        ::write(fd, buffer.constData(), size_t(buffer.size())) == buffer.size() &&
                        ::fdatasync(fd) == 0;
        if (fd >= 0)
            ::close(fd);
        if (!ok)
            state.SkipWithError("plain write failed");
    }
}

void BM_RateBaseline(benchmark::State& state) {
    const Workspace& ws = bench_workspace(int(state.range(0)), false);
    for (auto _ : state)
        benchmark::DoNotOptimize(count_keyword_starts(ws, search_texts[state.range(1)]));
}

void BM_Load(benchmark::State& state) {
    const BenchDb& db = bench_db(int(state.range(0)), false);
    for (auto _ : state)
        benchmark::DoNotOptimize(load_lines(db.path).size());
}

void BM_LoadIndexRate(benchmark::State& state) {
    const BenchDb& db = bench_db(int(state.range(0)), false);
    for (auto _ : state)
        benchmark::DoNotOptimize(load_index_rate(db.path));
}

void rate(benchmark::State& state, bool tasks) {
    Workspace& ws = bench_workspace(int(state.range(0)), tasks);
    qsizetype rows = 0;
    for (auto _ : state)
        rows = keystroke(ws, search_texts[state.range(1)], false);
    state.counters["rows"] = double(rows);
}
void BM_Keystroke(benchmark::State& state) {
    rate(state, false);
}
void BM_KeystrokeTasks(benchmark::State& state) {
    rate(state, true);
}

void body_search(benchmark::State& state, const QString& word) {
    Workspace& ws = bench_workspace(int(state.range(0)), false);
    qsizetype rows = 0;
    for (auto _ : state)
        rows = keystroke(ws, {word}, true);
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
    Workspace& ws = edit_workspace(int(state.range(0)), "add");
    static int n = 0; // keywords never met before, also across repetitions
    for (auto _ : state)
        if (!add_note(ws, QStringLiteral("bench added %1").arg(++n), edit_body))
            state.SkipWithError("add failed");
}

void BM_Save(benchmark::State& state) {
    Workspace& ws = edit_workspace(int(state.range(0)), "save");
    const QString keys = QStringLiteral("bench saved");
    if (row_of(ws, keys) < 0 && !add_note(ws, keys, edit_body))
        state.SkipWithError("add before save failed");
    for (auto _ : state)
        if (!save_row(ws, row_of(ws, keys), keys, edit_body))
            state.SkipWithError("save failed");
}

// Each turn deletes the first row: the file shrinks by one record a turn.
void BM_Delete(benchmark::State& state) {
    Workspace& ws = edit_workspace(int(state.range(0)), "delete");
    for (auto _ : state)
        if (!delete_row(ws, 0))
            state.SkipWithError("delete failed");
}

void sizes(benchmark::internal::Benchmark* b) {
    for (int n : {1000, 10000, 100000, 1000000})
        b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}
void sizes_words(benchmark::internal::Benchmark* b) {
    for (int n : {1000, 10000, 100000, 1000000})
        for (int w = 0; w < 4; ++w)
            b->Args({n, w});
    b->Unit(benchmark::kMillisecond);
}

} // namespace

// Baselines first: a measure's ratio is taken against its baseline's run
// with the same arguments, earlier in this process.
BENCHMARK(BM_ReadBytes)->Apply(sizes);
BENCHMARK(BM_PassBytes)->Apply(sizes);
BENCHMARK(BM_WriteSync)->Apply(sizes);
BENCHMARK(BM_RateBaseline)->Apply(sizes_words);
BENCHMARK(BM_Load)->Apply(sizes);
BENCHMARK(BM_LoadIndexRate)->Apply(sizes);
BENCHMARK(BM_Keystroke)->Apply(sizes_words);
BENCHMARK(BM_KeystrokeTasks)->Apply(sizes_words);
BENCHMARK(BM_BodySearchCommon)->Apply(sizes);
BENCHMARK(BM_BodySearchAbsent)->Apply(sizes);
BENCHMARK(BM_Add)->Apply(sizes);
BENCHMARK(BM_Save)->Apply(sizes);
BENCHMARK(BM_Delete)->Apply(sizes);

int main(int argc, char** argv) {
    return run_with_ratios(
        argc, argv,
        {{"BM_Load", "Load (lines only)", "BM_ReadBytes", ""},
         {"BM_LoadIndexRate", "Load + index + rate, core start-up", "BM_ReadBytes", ""},
         {"BM_Keystroke", "Keystroke, rating + rows (notes)", "BM_RateBaseline",
          "<= 5 ms (1M: 20 ms)"},
         {"BM_KeystrokeTasks", "Keystroke, rating + rows (tasks)", "", "<= 5 ms (1M: 20 ms)"},
         {"BM_BodySearchCommon", "Body search \"cat\", whole keystroke", "BM_PassBytes", "<= 1.5x"},
         {"BM_BodySearchAbsent", "Body search \"zqx\", whole keystroke", "BM_PassBytes", "<= 1.5x"},
         {"BM_Add", "Add, core with write", "BM_WriteSync", "<= 2x"},
         {"BM_Save", "Save, core with write", "BM_WriteSync", "<= 2x"},
         {"BM_Delete", "Delete, core with write", "BM_WriteSync", "<= 2x"}});
}
