// A writer process killed (SIGKILL) at random moments, many times, while it
// writes a large database or the settings file: the file on disk is always
// one of the two contents it alternates between, whole.
#include "../common/test_files.h"
#include "app/settings_file.h"
#include "kill_contents.h"
#include "store/db_file.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

constexpr int max_iterations = 200;
constexpr qint64 time_budget_ms = 45000;

// The snapshots the writer made hold what they should.
void check_snapshots(const QString& mode, const QString& path) {
    for (int which = 0; which < 2; ++which) {
        const QString snapshot = path + u'.' + QString::number(which);
        if (mode == u"db") {
            QCOMPARE(load_db_file(snapshot, {}).lines, kill_test_db(which));
        } else {
            const SettingsFile s(snapshot);
            QCOMPARE(s.read_text(u"Misc", u"filtern", {}), kill_test_setting(which));
            QCOMPARE(s.read_text(u"Section49", u"key39", {}), QStringLiteral("value 1911"));
        }
    }
}

bool wait_ready(QProcess& p) {
    QByteArray out;
    while (!out.contains("ready\n")) {
        if (!p.waitForReadyRead(60000))
            return false;
        out += p.readAllStandardOutput();
    }
    return true;
}

} // namespace

class TestKillSafe : public QObject {
    Q_OBJECT
  private slots:
    void file_is_old_or_new_whole_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("name");
        QTest::newRow("database") << QStringLiteral("db") << QStringLiteral("notes.hvdn");
        QTest::newRow("settings") << QStringLiteral("settings") << QStringLiteral("hvd.ini");
    }

    void file_is_old_or_new_whole() {
        QFETCH(QString, mode);
        QFETCH(QString, name);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(name);
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        QElapsedTimer clock;
        clock.start();
        int iterations = 0;
        int mid_write = 0;
        QByteArray contents[2];
        while (iterations < max_iterations && clock.elapsed() < time_budget_ms) {
            QProcess writer;
            writer.start(QStringLiteral(HALVEDON_KILL_WRITER), {mode, path});
            QVERIFY2(wait_ready(writer), qPrintable(writer.readAllStandardError()));
            if (iterations == 0) {
                check_snapshots(mode, path);
                if (QTest::currentTestFailed())
                    return;
                contents[0] = read_bytes(path + QStringLiteral(".0"));
                contents[1] = read_bytes(path + QStringLiteral(".1"));
            }
            QThread::msleep(random.bounded(1, 80));
            writer.kill();
            QVERIFY(writer.waitForFinished(30000));
            mid_write += writer.readAllStandardOutput().endsWith('w') ? 1 : 0;
            const QByteArray now = read_bytes(path);
            QVERIFY2(now == contents[0] || now == contents[1],
                     qPrintable(QStringLiteral("iteration %1 (seed %2): %3 bytes, neither "
                                               "content whole")
                                    .arg(iterations)
                                    .arg(seed)
                                    .arg(now.size())));
            ++iterations;
        }
        qInfo("%s: %d kills, %d in the middle of a write, %lld ms", qPrintable(mode), iterations,
              mid_write, clock.elapsed());
        // A loaded machine under the sanitizers manages few kills in the time
        // given; a handful, some of them mid-write, still proves the point.
        QVERIFY(iterations >= 5);
        // A run that never killed a write in progress would prove nothing.
        QVERIFY(mid_write > 0);
    }
};

QTEST_GUILESS_MAIN(TestKillSafe)
#include "tst_kill_safe.moc"
