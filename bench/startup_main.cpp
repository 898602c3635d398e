// Start-ups of the real program on a generated data folder, each paired with
// its baseline in the same turn: a bare Qt window, or an ordinary start for
// the first start of a day. Start to rows painted is the whole run of
// `halvedon --screenshot` on the offscreen platform.
#include "corpus.h"
#include "ratio_reporter.h"
#include "run_program.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <map>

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

RunResult start_bare(const DataDir& d) {
    return run_program(program("HALVEDON_BARE_WINDOW", BARE_WINDOW_PATH),
                       {QStringLiteral("--screenshot"), d.path + QStringLiteral("/bare.png")},
                       d.path + QStringLiteral("/bare.log"));
}

bool report_failure(benchmark::State& state, const RunResult& r, const char* what) {
    if (r.ok())
        return false;
    state.SkipWithError(qPrintable(QStringLiteral("%1 failed: %2").arg(what, r.describe())));
    return true;
}

// One turn: a bare window, then the program. Iteration time: the program's.
void BM_StartUp(benchmark::State& state) {
    const DataDir& d = data_dir(int(state.range(0)));
    for (auto _ : state) {
        const RunResult bare = start_bare(d);
        const RunResult real = start_halvedon(d, false);
        if (report_failure(state, bare, "bare window") || report_failure(state, real, "halvedon"))
            break;
        state.SetIterationTime(real.seconds);
        state.counters["baseline"] = bare.seconds * 1e3;
        state.counters["ratio"] = real.seconds / bare.seconds;
    }
}

// One turn: a bare window, an ordinary start, a first start of the day. The
// peak memory of the first start against the file and the bare window.
void BM_FirstStartOfDay(benchmark::State& state) {
    const DataDir& d = data_dir(int(state.range(0)));
    for (auto _ : state) {
        const RunResult bare = start_bare(d);
        const RunResult ordinary = start_halvedon(d, false);
        const RunResult first = start_halvedon(d, true);
        if (report_failure(state, bare, "bare window") ||
            report_failure(state, ordinary, "ordinary start") ||
            report_failure(state, first, "first start of the day"))
            break;
        if (!backed_up_today(d)) {
            state.SkipWithError("the first start of the day wrote no backup");
            break;
        }
        state.SetIterationTime(first.seconds);
        state.counters["baseline"] = ordinary.seconds * 1e3;
        state.counters["ratio"] = first.seconds / ordinary.seconds;
        const double mem_baseline = double(d.file_size + bare.peak_bytes) / 1e6;
        state.counters["peak_MB"] = double(first.peak_bytes) / 1e6;
        state.counters["mem_baseline"] = mem_baseline;
        state.counters["mem_ratio"] = double(first.peak_bytes) / 1e6 / mem_baseline;
    }
}

void sizes(benchmark::internal::Benchmark* b) {
    for (int n : {1000, 100000, 1000000})
        b->Arg(n);
    b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_StartUp)->Apply(sizes);
BENCHMARK(BM_FirstStartOfDay)->Apply(sizes);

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
    return run_with_ratios(
        argc, argv,
        {{"BM_StartUp", "Start to rows painted (real binary)", "", "<= 5x (1M: 25x)"},
         {"BM_FirstStartOfDay", "First start of the day (backups written)", "", "<= 1.2x"},
         {"BM_FirstStartOfDay", "Peak memory, first start of the day", "", "<= 1.5x", "peak_MB",
          "MB", "mem_baseline", "mem_ratio"}});
}
