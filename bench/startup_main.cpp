// Start-ups of the real program on a generated data folder, each with its
// baselines in the same turn: a Qt window that reads the same file (and a
// bare one), or an ordinary start for the first start of a day. The clock
// runs from spawn to the rows painted, as `halvedon --screenshot` on the
// offscreen platform reports it; the medians of the turns are given.
#include "corpus.h"
#include "paired.h"
#include "ratio_reporter.h"
#include "run_program.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

QString program(const char* env, const char* built) {
    const QByteArray chosen = qgetenv(env);
    return QString::fromLocal8Bit(chosen.isEmpty() ? QByteArray(built) : chosen);
}

QTemporaryDir& temp_dir() {
    static QTemporaryDir dir;
    return dir;
}

// A data folder holding a generated notes database and nothing that would
// bring up a message at start (no tasks file: its seed is made quietly).
struct DataDir {
    QString path;
    qint64 file_size = 0;
};

const DataDir& data_dir(int records) {
    static std::map<int, DataDir> made;
    auto it = made.find(records);
    if (it != made.end())
        return it->second;
    DataDir d;
    d.path = temp_dir().filePath(QString::number(records));
    QDir().mkpath(d.path);
    const QString db = d.path + QStringLiteral("/notes.hvdn");
    // Made by a child process: the corpus generator's memory must not stay
    // in this one, whose size every child inherits at fork.
    const RunResult r = run_program(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")),
                                    {QStringLiteral("--make-corpus"), QString::number(records), db},
                                    temp_dir().filePath(QStringLiteral("make.log")));
    d.file_size = r.ok() ? QFileInfo(db).size() : -1;
    return made.emplace(records, d).first->second;
}

// The settings say whether today's backups are made: for an ordinary start
// they were made already, for the first start of a day the folder has none.
bool prepare_start(const DataDir& d, bool first_of_day) {
    const QString day = QDate::currentDate().toString(QStringLiteral("dd"));
    QFile ini(d.path + QStringLiteral("/hvd.ini"));
    QDir(d.path + QStringLiteral("/Backup")).removeRecursively();
    const QString text =
        first_of_day ? QStringLiteral("[Misc]\ndaybak=00\ndecbak=99\n")
                     : QStringLiteral("[Misc]\ndaybak=%1\ndecbak=%20\n").arg(day, day.left(1));
    return ini.open(QIODevice::WriteOnly | QIODevice::Truncate) && ini.write(text.toUtf8()) > 0;
}

bool backed_up_today(const DataDir& d) {
    const QString day = QDate::currentDate().toString(QStringLiteral("dd"));
    return QFileInfo(d.path + QStringLiteral("/Backup/") + day + QStringLiteral("_notes.hvdn"))
               .size() > 0;
}

RunResult start_halvedon(const DataDir& d, bool first_of_day) {
    if (!prepare_start(d, first_of_day))
        return {};
    return run_program(program("HALVEDON_PROGRAM", HALVEDON_PROGRAM_PATH),
                       {QStringLiteral("--data-dir"), d.path, QStringLiteral("--screenshot"),
                        d.path + QStringLiteral("/shot.png")},
                       d.path + QStringLiteral("/run.log"));
}

// The floors: a bare window, or (`read`) a window that reads the database
// file whole before it shows its rows.
RunResult start_window(const DataDir& d, bool read) {
    QStringList args{QStringLiteral("--screenshot"), d.path + QStringLiteral("/bare.png")};
    if (read)
        args << QStringLiteral("--read") << d.path + QStringLiteral("/notes.hvdn");
    return run_program(program("HALVEDON_BARE_WINDOW", BARE_WINDOW_PATH), args,
                       d.path + QStringLiteral("/bare.log"));
}

bool report_failure(benchmark::State& state, const RunResult& r, const char* what) {
    if (r.ok() && r.painted_seconds > 0)
        return false;
    state.SkipWithError(qPrintable(
        QStringLiteral("%1 failed: %2").arg(what, r.ok() ? "no paint time" : r.describe())));
    return true;
}

// Medians of per-turn values, set as counters at the end.
struct TurnFigures {
    std::map<std::string, std::vector<double>> values;
    void add(const char* name, double value) { values[name].push_back(value); }
    void report(benchmark::State& state) {
        for (auto& [name, list] : values)
            state.counters[name] = median_of(list);
    }
};

// One turn: a bare window, a window reading the file, the program; each
// timed from spawn to its rows painted. Peak memory against the reading
// window's.
void BM_StartUp(benchmark::State& state) {
    const DataDir& d = data_dir(int(state.range(0)));
    TurnFigures f;
    for (auto _ : state) {
        const RunResult bare = start_window(d, false);
        const RunResult reading = start_window(d, true);
        const RunResult real = start_halvedon(d, false);
        if (report_failure(state, bare, "bare window") ||
            report_failure(state, reading, "reading window") ||
            report_failure(state, real, "halvedon"))
            break;
        state.SetIterationTime(real.painted_seconds);
        f.add("measure_ms", real.painted_seconds * 1e3);
        f.add("baseline", reading.painted_seconds * 1e3);
        f.add("ratio", real.painted_seconds / reading.painted_seconds);
        f.add("bare_ms", bare.painted_seconds * 1e3);
        f.add("bare_ratio", real.painted_seconds / bare.painted_seconds);
        f.add("peak_MB", double(real.peak_bytes) / 1e6);
        f.add("mem_baseline", double(reading.peak_bytes) / 1e6);
        f.add("mem_ratio", double(real.peak_bytes) / double(reading.peak_bytes));
    }
    f.report(state);
}

// One turn: an ordinary start, then a first start of the day, each timed to
// its rows painted.
void BM_FirstStartOfDay(benchmark::State& state) {
    const DataDir& d = data_dir(int(state.range(0)));
    TurnFigures f;
    for (auto _ : state) {
        const RunResult ordinary = start_halvedon(d, false);
        const RunResult first = start_halvedon(d, true);
        if (report_failure(state, ordinary, "ordinary start") ||
            report_failure(state, first, "first start of the day"))
            break;
        if (!backed_up_today(d)) {
            state.SkipWithError("the first start of the day wrote no backup");
            break;
        }
        state.SetIterationTime(first.painted_seconds);
        f.add("measure_ms", first.painted_seconds * 1e3);
        f.add("baseline", ordinary.painted_seconds * 1e3);
        f.add("ratio", first.painted_seconds / ordinary.painted_seconds);
        f.add("exit_ratio", first.seconds / ordinary.seconds);
    }
    f.report(state);
}

// The floor of an add from a shell: read the database, write its bytes to a
// new file and make them durable. Streamed, so this process stays small.
bool read_write_sync(const QString& path, const QString& copy) {
    QFile in(path), out(copy);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(block.data(), block.size());
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (out.write(block.constData(), n) != n)
            return false;
    }
    return out.flush() && ::fdatasync(out.handle()) == 0;
}

// One turn: the floor, then `halvedon --add-note` (no window, no text on
// standard input), timed from spawn to exit.
void BM_AddNote(benchmark::State& state) {
    const DataDir& d = data_dir(int(state.range(0)));
    const QString db = d.path + QStringLiteral("/notes.hvdn");
    TurnFigures f;
    int n = 0;
    for (auto _ : state) {
        if (!prepare_start(d, false)) {
            state.SkipWithError("the data folder could not be prepared");
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        const bool floor_ok = read_write_sync(db, d.path + QStringLiteral("/plain-copy"));
        const double floor_s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const RunResult add =
            run_program(program("HALVEDON_PROGRAM", HALVEDON_PROGRAM_PATH),
                        {QStringLiteral("--data-dir"), d.path, QStringLiteral("--add-note"),
                         QStringLiteral("bench shell add %1").arg(++n)},
                        d.path + QStringLiteral("/add.log"));
        if (!floor_ok || !add.ok()) {
            state.SkipWithError(floor_ok ? qPrintable(add.describe()) : "the floor failed");
            break;
        }
        state.SetIterationTime(add.seconds);
        f.add("measure_ms", add.seconds * 1e3);
        f.add("baseline", floor_s * 1e3);
        f.add("ratio", add.seconds / floor_s);
    }
    QFile::remove(d.path + QStringLiteral("/plain-copy"));
    f.report(state);
}

void sizes(benchmark::internal::Benchmark* b) {
    for (int n : {1000, 100000, 1000000})
        b->Arg(n);
    // Three turns at every size: Google Benchmark fixes the count per family.
    b->Iterations(3)->Repetitions(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_StartUp)->Apply(sizes);
BENCHMARK(BM_FirstStartOfDay)->Apply(sizes);
BENCHMARK(BM_AddNote)->Apply(sizes);

// halvedon_startup_bench [benchmark options]
// halvedon_startup_bench --make-corpus RECORDS FILE   (used by the runs)
int main(int argc, char** argv) {
    if (argc == 4 && QByteArray(argv[1]) == "--make-corpus") {
        CorpusOptions options;
        options.records = atoi(argv[2]);
        QFile file(QString::fromLocal8Bit(argv[3]));
        return file.open(QIODevice::WriteOnly) &&
                       file.write(corpus_file_bytes(make_corpus(options))) > 0
                   ? 0
                   : 1;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("HALVEDON_PRINT_PAINT_CLOCK", "1");
    return run_with_ratios(
        argc, argv,
        {{"BM_StartUp", "Start to rows painted vs window reading file", "", "<= 2x (1M: 3x)",
          "measure_ms"},
         {"BM_StartUp", "Start to rows painted vs bare window", "", "", "measure_ms", "ms",
          "bare_ms", "bare_ratio"},
         {"BM_StartUp", "Peak memory vs window reading file", "", "<= 1.25x", "peak_MB", "MB",
          "mem_baseline", "mem_ratio"},
         {"BM_FirstStartOfDay", "First start of day vs ordinary (to paint)", "", "<= 1.05x",
          "measure_ms"},
         {"BM_AddNote", "--add-note vs read+write+fdatasync", "", "<= 1.25x", "measure_ms"}});
}
