#include "../common/test_files.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Writers of one database in several processes at once, as a user's shell
// scripts and cron jobs start them: the real program on real files.
class TestCaptureLock : public QObject {
    Q_OBJECT
  private slots:
    void parallel_captures_keep_every_added_record_data();
    void parallel_captures_keep_every_added_record();
};

namespace {

// A data folder for programs started without a display.
struct Folder {
    QTemporaryDir dir;

    Folder() {
        QDir(dir.path()).mkpath("data");
        QDir(dir.path()).mkpath("run");
        QFile::setPermissions(dir.filePath("run"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString data() const { return dir.filePath("data"); }
    QString notes() const { return dir.filePath("data/notes.hvdn"); }

    QProcessEnvironment env() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY",
                                 "DBUS_SESSION_BUS_ADDRESS"})
            env.remove(QString::fromLatin1(name));
        env.insert("XDG_RUNTIME_DIR", dir.filePath("run"));
        env.insert("HOME", dir.filePath("home"));
        env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        return env;
    }

    std::unique_ptr<QProcess> start(const QStringList& args) const {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env());
        p->start(HALVEDON_PROGRAM, QStringList{"--data-dir", data()} + args);
        p->closeWriteChannel();
        return p;
    }
};

} // namespace

void TestCaptureLock::parallel_captures_keep_every_added_record_data() {
    QTest::addColumn<bool>("file_there");
    QTest::addRow("into an existing file") << true;
    // Every process finds no file: only one may create it, the rest merge.
    QTest::addRow("first-time creators of a missing file") << false;
}

// Every capture that said "added" (exit 0) is in the file; none is told to
// try again while the others write.
void TestCaptureLock::parallel_captures_keep_every_added_record() {
    QFETCH(bool, file_there);
    constexpr int processes = 30;
    constexpr int rounds = 3;
    Folder folder;
    if (file_there)
        write_bytes(folder.notes(), crlf({"~^~^~^~kept from before", "its body"}));
    QStringList reported;
    int refused = 0;
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::unique_ptr<QProcess>> running;
        for (int i = 0; i < processes; ++i)
            running.push_back(
                folder.start({"--add-note", QStringLiteral("r%1 p%2").arg(round).arg(i)}));
        for (int i = 0; i < processes; ++i) {
            QProcess& p = *running[size_t(i)];
            QVERIFY(p.waitForFinished(60000));
            if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
                reported << QStringLiteral("r%1 p%2").arg(round).arg(i);
            else
                ++refused;
        }
    }
    const QString file = QString::fromUtf8(read_bytes(folder.notes()));
    QStringList lost;
    for (const QString& keys : std::as_const(reported))
        if (!file.contains(QStringLiteral("~^~^~^~%1\r\n").arg(keys)))
            lost << keys;
    QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("%1 of %2 reported added are missing: %3")
                                            .arg(lost.size())
                                            .arg(reported.size())
                                            .arg(lost.join(", "))));
    QCOMPARE(refused, 0);
    QCOMPARE(file.contains("~^~^~^~kept from before\r\n"), file_there);
}

QTEST_GUILESS_MAIN(TestCaptureLock)
#include "tst_capture_lock.moc"
