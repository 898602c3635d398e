// Loads a generated database as the program does (load, index, empty-search
// rating) and prints the file size and the peak resident memory (VmHWM).
#include "core_ops.h"
#include "corpus.h"

#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

namespace {

long status_kb(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

} // namespace

// Usage: halvedon_peak_memory make RECORDS notes|tasks PATH
//        halvedon_peak_memory load PATH notes|tasks
// Two runs, so that the generator's own memory is not in the reported peak.
int main(int argc, char** argv) {
    if (argc == 5 && QByteArray(argv[1]) == "make") {
        CorpusOptions options;
        options.records = atoi(argv[2]);
        options.tasks = QByteArray(argv[3]) == "tasks";
        QFile file(QString::fromLocal8Bit(argv[4]));
        return file.open(QIODevice::WriteOnly) &&
                       file.write(corpus_file_bytes(make_corpus(options))) > 0
                   ? 0
                   : 1;
    }
    if (argc != 4 || QByteArray(argv[1]) != "load")
        return 2;
    const QString path = QString::fromLocal8Bit(argv[2]);
    const bool tasks = QByteArray(argv[3]) == "tasks";
    QElapsedTimer clock;
    clock.start();
    const long before = status_kb("VmHWM:");
    Session session;
    session.mode = tasks ? Mode::Tasks : Mode::Notes;
    session.current_database().replace_lines(load_lines(path));
    const long loaded = status_kb("VmHWM:"), load_ms = long(clock.restart());
    index_and_rate(session);
    const long peak = status_kb("VmHWM:"), index_ms = long(clock.elapsed());
    const long steady = status_kb("VmRSS:");
    // Every size in MB of 10^6 bytes; /proc counts in KiB.
    const double file_mb = double(QFile(path).size()) / 1e6;
    const auto mb = [](long kib) { return double(kib) * 1024.0 / 1e6; };
    std::printf("%s: file %.1f MB, %lld lines; VmHWM before loading %.1f MB, after loading "
                "%.1f MB, with the database loaded, indexed and rated %.1f MB (%.2f x file), "
                "resident afterwards %.1f MB; load %ld ms, index and rating %ld ms\n",
                tasks ? "tasks" : "notes", file_mb, (long long)session.current_db().size(),
                mb(before), mb(loaded), mb(peak), mb(peak) / file_mb, mb(steady), load_ms,
                index_ms);
    return 0;
}
