#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The real program under a virtual X server, in an empty data folder, closed
// by a window manager's close request.
class TestE2eClose : public QObject {
    Q_OBJECT
  private slots:
    void first_start_and_close();
};

namespace {

QString read_ini(const QString& path, const QString& key) {
    const QSettings ini(path, QSettings::IniFormat);
    return ini.value(key).toString();
}

} // namespace

void TestE2eClose::first_start_and_close() {
    if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty())
        QSKIP("xvfb-run is not installed");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
             "xdotool is needed with xvfb-run");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDate today = QDate::currentDate();
    const QString script = QStringLiteral(
        "\"$1\" --data-dir \"$2\" & p=$!; "
        "w=$(xdotool search --sync --onlyvisible --name Halvedon | head -n 1); "
        // Under load the first close request now and then never reaches the
        // program (seen in its event log); a user would click close again.
        "for i in 1 2 3 4 5 6 7 8 9 10; do sleep 1; kill -0 $p 2>/dev/null || break; "
        "\"$3\" \"$w\"; done; wait $p");
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    run.setProcessEnvironment(env);
    run.start(QStringLiteral("xvfb-run"),
              {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1920x1080x24"),
               QStringLiteral("sh"), QStringLiteral("-c"), script, QStringLiteral("sh"),
               QStringLiteral(HALVEDON_BINARY), dir.path(), QStringLiteral(WM_CLOSE_BINARY)});
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), 0);
    if (today != QDate::currentDate())
        QSKIP("the date changed during the run");

    const QString ini = dir.filePath("hvd.ini");
    QCOMPARE(read_ini(ini, "Position/left"), QStringLiteral("10"));
    QCOMPARE(read_ini(ini, "Position/top"), QStringLiteral("10"));
    QCOMPARE(read_ini(ini, "Position/widtht"), QStringLiteral("1100"));
    QCOMPARE(read_ini(ini, "Position/height"), QStringLiteral("771"));
    QCOMPARE(read_ini(ini, "Position/HLinesW"), QStringLiteral("440"));
    QCOMPARE(read_ini(ini, "Position/KeysW"), QStringLiteral("280"));
    QCOMPARE(read_ini(ini, "Position/Col2W"), QStringLiteral("50"));
    QCOMPARE(read_ini(ini, "Misc/task_mode"), QStringLiteral("0"));
    QCOMPARE(read_ini(ini, "Misc/autosave"), QStringLiteral("0"));
    // The search texts are written (empty after a first start), never read.
    QVERIFY(QSettings(ini, QSettings::IniFormat).contains("Misc/filtern"));
    QVERIFY(QSettings(ini, QSettings::IniFormat).contains("Misc/filtert"));
    QCOMPARE(read_ini(ini, "Path/hvdn_path"), dir.filePath("notes.hvdn"));
    QCOMPARE(read_ini(ini, "Search/FontName"), QStringLiteral("Ariel"));
    QCOMPARE(read_ini(ini, "Editor/CharSet"), QStringLiteral("204"));
    QCOMPARE(read_ini(ini, "Editor/BGColor"), QStringLiteral("16777215"));

    QVERIFY(!QFile::exists(dir.filePath("notes.hvdn")));
    QVERIFY(!QFile::exists(dir.filePath("tasks.hvdt")));
    // Nothing but seeds in memory: no backup may push older ones out.
    QVERIFY(QDir(dir.filePath("Backup")).entryList(QDir::Files).isEmpty());
}

QTEST_GUILESS_MAIN(TestE2eClose)
#include "tst_e2e_close.moc"
