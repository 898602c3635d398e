// The program on a data folder whose file system is full: every write it
// tries fails, the files on disk stay exactly as they were, and the user is
// told each time.
#include "../common/full_disk.h"
#include "../common/scoped_mount.h"
#include "../common/test_window.h"
#include "widget_by_name.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace {

const QDate today(2024, 3, 15);
const QStringList notes{"~^~^~^~alpha", "a1", "", "~^~^~^~beta", "b1"};

bool told_no_space(const ScriptedDialogs& dialogs) {
    for (const QString& text : dialogs.shown) {
        if (text.contains("No space left on device"))
            return true;
    }
    return false;
}

// A data folder on a small tmpfs, with both databases, the settings and an
// import file; the window is started by the test.
struct FullDisk {
    ScopedTmpfs fs{256 * 1024};
    ScriptedDialogs dialogs;
    RecordingDesktop desktop;
    StartedWindow w;

    QString path(const QString& name) const { return fs.filePath(name); }
    void write_files(const QByteArray& ini) {
        write_bytes(path("notes.hvdn"), crlf(notes));
        write_bytes(path("tasks.hvdt"), crlf({"~^~^~^~task~-~-~-~20240320,,,0,0,0,0,0,0,7,,,,,,"}));
        write_bytes(path("hvd.ini"), ini);
        write_bytes(path("other.hvdn"), "~^~^~^~imported\r\nbody\r\n");
    }
    void start() { w = start_form(fs.path(), dialogs, today, QSize(1280, 1024), &desktop); }
    // Every file but the filler and the databases' empty lock files, with its
    // bytes.
    QMap<QString, QByteArray> snapshot() const {
        QMap<QString, QByteArray> files;
        const QDir dir(fs.path());
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
            if (name != "filler" && !(name.startsWith(u'.') && name.endsWith(".lock")))
                files[name] = read_bytes(dir.filePath(name));
        }
        for (const QString& name : QDir(path("Backup")).entryList(QDir::Files | QDir::Hidden))
            files["Backup/" + name] = read_bytes(path("Backup/" + name));
        return files;
    }
};

void open_row(StartedWindow& w, const QString& keys) {
    const QList<int> rows = rows_of(w.session().result_rows, keys);
    QVERIFY(!rows.isEmpty());
    w->open_row(rows[0]);
}

} // namespace

class TestFullDisk : public QObject {
    Q_OBJECT
  private slots:
    void edits_keep_the_file_data();
    void edits_keep_the_file();
    void backups_at_start();
    void settings_at_close();
};

void TestFullDisk::edits_keep_the_file_data() {
    QTest::addColumn<QString>("command");
    for (const char* c : {"add", "save", "delete", "import", "export"})
        QTest::addRow("%s", c) << c;
}

void TestFullDisk::edits_keep_the_file() {
    QFETCH(QString, command);
    FullDisk d;
    if (!d.fs.available())
        QSKIP(qPrintable(d.fs.reason()));
    d.write_files("[Misc]\r\ndaybak=15\r\ndecbak=10\r\n");
    d.start();
    QTRY_VERIFY(d.w->isVisible());
    fill_up(d.fs.path());
    const auto before = d.snapshot();
    MainWindow& w = *d.w;
    if (command == "add") {
        widget<QLineEdit>(w, "keywords_edit")->setText("gamma");
        widget<QTextEdit>(w, "body_edit")->setPlainText("g1");
        widget<QToolButton>(w, "add_button")->click();
    } else if (command == "save") {
        open_row(d.w, "beta");
        widget<QTextEdit>(w, "body_edit")->setPlainText("b changed");
        widget<QToolButton>(w, "save_button")->click();
    } else if (command == "delete") {
        open_row(d.w, "alpha");
        d.dialogs.answers = {Dialogs::Answer::Yes};
        widget<QToolButton>(w, "delete_button")->click();
    } else if (command == "import") {
        d.dialogs.file_names = {d.path("other.hvdn")};
        widget<QAction>(w, "import_action")->trigger();
    } else {
        widget<QAction>(w, "export_action")->trigger();
        QVERIFY(d.desktop.opened.isEmpty()); // no half listing is shown
    }
    QVERIFY2(told_no_space(d.dialogs), qPrintable(d.dialogs.shown.join('|')));
    QCOMPARE(d.snapshot(), before);
}

// Backups that cannot be written: the older ones stay, the day is not marked
// done (the next start tries again), and the user hears of it once the
// window is up.
void TestFullDisk::backups_at_start() {
    FullDisk d;
    if (!d.fs.available())
        QSKIP(qPrintable(d.fs.reason()));
    d.write_files("[Misc]\r\ndaybak=14\r\ndecbak=00\r\n");
    QVERIFY(QDir(d.fs.path()).mkdir("Backup"));
    for (const char* day : {"11", "12", "13", "14"})
        write_bytes(d.path(QStringLiteral("Backup/%1_notes.hvdn").arg(day)), crlf(notes));
    fill_up(d.fs.path());
    const auto before = d.snapshot();
    d.start();
    QTRY_VERIFY2(told_no_space(d.dialogs), qPrintable(d.dialogs.shown.join('|')));
    QCOMPARE(d.snapshot(), before);
}

void TestFullDisk::settings_at_close() {
    FullDisk d;
    if (!d.fs.available())
        QSKIP(qPrintable(d.fs.reason()));
    d.write_files("[Misc]\r\ndaybak=15\r\ndecbak=10\r\n");
    d.start();
    d.w->resize(900, 700); // something new to write at close
    fill_up(d.fs.path());
    const auto before = d.snapshot();
    QVERIFY(d.w->close());
    QVERIFY2(told_no_space(d.dialogs), qPrintable(d.dialogs.shown.join('|')));
    QCOMPARE(d.snapshot(), before);
}

QTEST_MAIN(TestFullDisk)
#include "tst_full_disk.moc"
