// A keystroke in the real window: the search text set in the main window on
// the offscreen platform, the events it posts processed and the result list
// painted, against the same keystroke in the core alone, turn by turn.
#include "app/startup.h"
#include "bench_fixture.h"
#include "core_ops.h"
#include "paired.h"
#include "ratio_reporter.h"
#include "ui/console_dialogs.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableView>

#include <map>
#include <memory>

namespace {

// The window over a copy of the generated notes file in a data folder of its
// own, shown; one at a time, so that large ones do not pile up.
struct BenchWindow {
    ConsoleDialogs dialogs;
    Session session;
    SessionStart start;
    std::unique_ptr<MainWindow> window;
    QLineEdit* search = nullptr;
    QTableView* list = nullptr;
};

// The settings say today's backups are made, so the start writes none.
bool prepare_data_dir(const QString& dir, int records) {
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    const QString day = QDate::currentDate().toString(QStringLiteral("dd"));
    QFile ini(dir + QStringLiteral("/hvd.ini"));
    return QFile::copy(bench_db(records, false).path, dir + QStringLiteral("/notes.hvdn")) &&
           ini.open(QIODevice::WriteOnly) &&
           ini.write(
               QStringLiteral("[Misc]\ndaybak=%1\ndecbak=%20\n").arg(day, day.left(1)).toUtf8()) >
               0;
}

// Closed before the application object goes.
std::unique_ptr<BenchWindow> made;

BenchWindow* bench_window(int records) {
    static int made_for = -1;
    if (made && made_for == records)
        return made.get();
    made.reset();
    const QString dir = bench_dir() + QStringLiteral("/window");
    if (!prepare_data_dir(dir, records))
        return nullptr;
    made = std::make_unique<BenchWindow>();
    made->start = start_session(made->session, dir + u'/');
    WindowEnv env;
    env.dialogs = &made->dialogs;
    env.settings = made->start.settings.get();
    env.screen = QSize(1280, 1024);
    made->window = std::make_unique<MainWindow>(made->session, env);
    made->window->show();
    QApplication::processEvents();
    made->search = made->window->findChild<QLineEdit*>(QStringLiteral("search_edit"));
    made->list = made->window->findChild<QTableView*>(QStringLiteral("result_list"));
    made_for = records;
    if (!made->search || !made->list)
        made.reset();
    return made.get();
}

// The last key of "ka to" / "ka to ri": each turn starts from the text
// without it, so the window does the whole work of the keystroke.
const QString typed[] = {QStringLiteral("ka to"), QStringLiteral("ka to ri")};

void BM_WindowKeystroke(benchmark::State& state) {
    const int records = int(state.range(0));
    const QString& text = typed[state.range(1) - 2];
    const QStringList words = text.split(u' ');
    Session& core = bench_session(records, false);
    BenchWindow* bench = bench_window(records);
    if (!bench) {
        state.SkipWithError("the window did not start");
        return;
    }
    qsizetype rows = 0;
    run_prepared_pairs(
        state, records >= 1000000 ? 5 : 21,
        [&] {
            rows = keystroke(core, words, false);
            return true;
        },
        [&] {
            bench->search->setText(text.chopped(1));
            QApplication::processEvents();
        },
        [&] {
            bench->search->setText(text);
            QApplication::processEvents();
            return !bench->list->viewport()->grab().isNull();
        });
    state.counters["rows"] = double(rows);
}

void sizes_words(benchmark::internal::Benchmark* b) {
    for (int n : {1000, 10000, 100000, 1000000})
        for (int w : {2, 3})
            b->Args({n, w});
}

} // namespace

BENCHMARK(BM_WindowKeystroke)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond)
    ->Apply(sizes_words);

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int status = run_with_ratios(
        argc, argv,
        {{"BM_WindowKeystroke", "Keystroke, real window + paint (2/3 words), vs core keystroke", "",
          "<= 8 ms (1M: 16 ms)", "measure_ms"}});
    made.reset();
    return status;
}
