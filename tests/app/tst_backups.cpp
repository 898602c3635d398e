/*
 * Tests rolling_backups on real files in a temporary data folder: daily copies named after the day
 * of the month, such as 15_notes.hvdn, and copies for a stretch of ten days, such as
 * 10__notes.hvdn. A Fixture fills a Session with lists, paths and a date and writes matching
 * database files. A test then alters lists, files or stored settings, calls the function and looks
 * at the backup folder, often also at the daybak and decbak settings. Lists and files both matter:
 * the copy is made from the list, but only if the file on disk is there and not empty.
 */
#include "../common/test_files.h"
#include "app/backups.h"
#include "app/settings_keys.h"
#include "app/startup.h"
#include "store/db_file.h"
#include "store/safe_write.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Empties a file that is already there. QVERIFY returns only from the function it stands in, so a
// failure here is recorded while the calling test runs on.
void touch(const QString& path) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

// A data folder with both databases in memory and the settings file.
struct Fixture {
    QTemporaryDir dir;
    Session session;

    explicit Fixture(const QString& today) {
        // The other paths are made by plain appending, so the folder must end in a slash.
        session.app_dir = dir.path() + u'/';
        session.backup_dir = session.app_dir + QStringLiteral("Backup/");
        session.ini_path = session.app_dir + QStringLiteral("hvd.ini");
        session.notes.path = session.app_dir + QStringLiteral("notes.hvdn");
        session.tasks.path = session.app_dir + QStringLiteral("tasks.hvdt");
        session.notes.replace_lines({QStringLiteral("~^~^~^~keyword1 keyword2"), QString()});
        session.tasks.replace_lines(
            {QStringLiteral("~^~^~^~keyword1 keyword2~-~-~-~20240622,,,0,0,0,0,0,0,7,,,,,,"),
             QString()});
        session.today_yyyymmdd = today;
        write_dbs();
    }
    // The database files hold what the lists hold, as after a start.
    void write_dbs() {
        // A test may move a database into a subfolder such as a/, which has to exist before the
        // file is written.
        QDir().mkpath(QFileInfo(session.notes.path).path());
        QDir().mkpath(QFileInfo(session.tasks.path).path());
        write_bytes(session.notes.path, crlf(session.notes.lines()));
        write_bytes(session.tasks.path, crlf(session.tasks.lines()));
    }
    // These files are empty, so their bytes tell them from backups that the program wrote.
    void put_backups(const QStringList& names) {
        QDir().mkpath(session.backup_dir);
        for (const QString& name : names)
            touch(session.backup_dir + name);
    }
    QStringList backups() const {
        return QDir(session.backup_dir).entryList(QDir::Files, QDir::Name);
    }
};

QStringList both(const QStringList& prefixes) {
    QStringList names;
    for (const QString& p : prefixes)
        names << p + "notes.hvdn" << p + "tasks.hvdt";
    // Sorted by name like the listing from Fixture::backups, so that the two can be compared
    // directly.
    names.sort();
    return names;
}

// Gives 01_ to 31_, with the zero that the backup names carry for days below 10.
QStringList all_days() {
    QStringList prefixes;
    for (int d = 1; d <= 31; ++d)
        prefixes << QStringLiteral("%1_").arg(d, 2, 10, QLatin1Char('0'));
    return prefixes;
}

} // namespace

class TestBackups : public QObject {
    Q_OBJECT
  private slots:
    void rolling_data();
    void rolling();
    void backup_holds_the_list_in_its_code_page();
    void second_start_same_day_writes_nothing();
    void same_file_names_share_backups();
    void backups_follow_current_names();
    void backup_folder_that_cannot_be_made();
    void no_backup_of_a_missing_or_empty_database_data();
    void no_backup_of_a_missing_or_empty_database();
    void first_day_of_a_new_data_folder();
    void backups_are_as_private_as_the_database();
    void planted_link_is_replaced();
};

void TestBackups::rolling_data() {
    QTest::addColumn<QString>("today");
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("daybak");
    QTest::addColumn<QString>("decbak");
    // Today and the three days before it stay, here 12 to 15, so 01_ and 11_ go. 11_x.hvdn stays
    // although its day is out of range, because x.hvdn is neither database. The 15th also gets the
    // ten-day copy 10__.
    QTest::addRow("first start on the 15th")
        << "20240615" << QByteArray()
        << both({"01_", "11_", "12_", "14_"}) + QStringList{"11_x.hvdn"}
        << both({"10__", "12_", "14_", "15_"}) + QStringList{"11_x.hvdn"} << "15"
        << "10";
    // With no stored day the 1st adds no copy and removes none: 05_ stays, and the settings read
    // as 01 and 00.
    QTest::addRow("first start on the 1st")
        << "20240601" << QByteArray() << both({"05_"}) << both({"05_"}) << "01"
        << "00";
    // The 9th falls under 00, for which no ten-day copy is made.
    QTest::addRow("first start on the 9th")
        << "20240609" << QByteArray() << QStringList{} << both({"09_"}) << "09"
        << "00";
    // Days wrap round at 31 whatever the length of the month before: 2 - 3 = -1 becomes 30, so
    // 30_, 31_, 01_ and 02_ stay, though June has no 31st.
    QTest::addRow("the 2nd with every daily present")
        << "20240702" << QByteArray("[Misc]\ndaybak=01\ndecbak=00\n") << both(all_days())
        << both({"01_", "02_", "30_", "31_"}) << "02"
        << "00";
    // Here 3 - 3 = 0 wraps to 31, so 30_ is now out of range.
    QTest::addRow("the 3rd keeps the 31st")
        << "20240703" << QByteArray("[Misc]\ndaybak=02\ndecbak=00\n") << both(all_days())
        << both({"01_", "02_", "03_", "31_"}) << "03"
        << "00";
    // The range is 28 to 31, so after a gap of six days only today's copy is left. decbak already
    // says 20, so no 20__ is made.
    QTest::addRow("the 31st after the 25th")
        << "20240731" << QByteArray("[Misc]\ndaybak=25\ndecbak=20\n") << both({"22_", "25_"})
        << both({"31_"}) << "31"
        << "20";
    // The range is 17 to 20, so both 16_ and 31_ go. The section and keys are found in another
    // letter case too; otherwise decbak would count as not stored and a 20__ copy would appear.
    QTest::addRow("the 20th after the 31st")
        << "20240820" << QByteArray("[misc]\nDAYBAK=31\nDecBak=20\n") << both({"31_", "16_"})
        << both({"20_"}) << "20"
        << "20";
    // Entering a new stretch of ten days makes two copies on one day, the daily 10_ and the
    // ten-day 10__.
    QTest::addRow("the 10th after the 9th") << "20240610" << QByteArray("[Misc]\ndaybak=09\n")
                                            << both({"09_"}) << both({"09_", "10_", "10__"}) << "10"
                                            << "10";
}

void TestBackups::rolling() {
    QFETCH(QString, today);
    QFETCH(QByteArray, ini);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(QString, daybak);
    QFETCH(QString, decbak);
    Fixture f(today);
    if (!ini.isEmpty()) {
        // The file is local to this block, so it is closed and its bytes are written out before
        // the settings are opened.
        QFile file(f.session.ini_path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ini);
    }
    f.put_backups(before);
    SettingsFile settings(f.session.ini_path);
    rolling_backups(f.session, settings);
    // The rows append names such as 11_x.hvdn after the sorted ones, while the listing is in name
    // order.
    after.sort();
    QCOMPARE(f.backups(), after);
    // A second object shows what reached the file, not what the first one holds in memory.
    const SettingsFile reread(f.session.ini_path);
    QCOMPARE(read_setting(reread, settings_keys::daybak), daybak);
    QCOMPARE(read_setting(reread, settings_keys::decbak), decbak);
}

void TestBackups::backup_holds_the_list_in_its_code_page() {
    Fixture f("20240615");
    // Only the list changes; the file on disk keeps its old text. The Cyrillic bytes expected
    // below can therefore come only from the list, encoded back in windows-1251.
    f.session.tasks.replace_lines(
        LineStore::from_bytes("~^~^~^~\xec\xe8\xf0\r\n\r\n", "windows-1251"));
    SettingsFile settings(f.session.ini_path);
    rolling_backups(f.session, settings);
    const QByteArray notes = "~^~^~^~keyword1 keyword2\r\n\r\n";
    QCOMPARE(read_bytes(f.session.backup_dir + "15_notes.hvdn"), notes);
    QCOMPARE(read_bytes(f.session.backup_dir + "10__notes.hvdn"), notes);
    QCOMPARE(read_bytes(f.session.backup_dir + "15_tasks.hvdt"),
             QByteArray("~^~^~^~\xec\xe8\xf0\r\n\r\n"));
    QCOMPARE(read_bytes(f.session.backup_dir + "10__tasks.hvdt"),
             QByteArray("~^~^~^~\xec\xe8\xf0\r\n\r\n"));
}

void TestBackups::second_start_same_day_writes_nothing() {
    Fixture f("20240615");
    {
        SettingsFile settings(f.session.ini_path);
        rolling_backups(f.session, settings);
    }
    const QByteArray ini = read_bytes(f.session.ini_path);
    // Either change would show if the second call did any work: the new list would alter
    // 15_notes.hvdn, and 01_notes.hvdn, being outside 12 to 15, would be removed.
    f.session.notes.replace_lines({QStringLiteral("~^~^~^~changed")});
    f.put_backups({"01_notes.hvdn"});
    SettingsFile settings(f.session.ini_path);
    rolling_backups(f.session, settings);
    QCOMPARE(read_bytes(f.session.backup_dir + "15_notes.hvdn"),
             QByteArray("~^~^~^~keyword1 keyword2\r\n\r\n"));
    QCOMPARE(read_bytes(f.session.backup_dir + "10__notes.hvdn"),
             QByteArray("~^~^~^~keyword1 keyword2\r\n\r\n"));
    QVERIFY(QFile::exists(f.session.backup_dir + "01_notes.hvdn"));
    QCOMPARE(read_bytes(f.session.ini_path), ini);
}

void TestBackups::same_file_names_share_backups() {
    Fixture f("20240615");
    f.session.notes.path = f.session.app_dir + "a/db.hvdn";
    f.session.tasks.path = f.session.app_dir + "b/db.hvdn";
    // The paths have changed since the constructor wrote the files, and a database without a file
    // gets no backup.
    f.write_dbs();
    SettingsFile settings(f.session.ini_path);
    rolling_backups(f.session, settings);
    QCOMPARE(f.backups(), (QStringList{"10__db.hvdn", "15_db.hvdn"}));
    // Both databases lead to the same backup names. The separator found only in task headers shows
    // that the copy of the tasks is the one that remains.
    QVERIFY(read_bytes(f.session.backup_dir + "15_db.hvdn").contains("~-~-~-~"));
    QVERIFY(read_bytes(f.session.backup_dir + "10__db.hvdn").contains("~-~-~-~"));
}

void TestBackups::backups_follow_current_names() {
    Fixture f("20240606");
    f.session.notes.path = f.session.app_dir + "work.hvdn";
    f.write_dbs();
    QFile ini(f.session.ini_path);
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Misc]\ndaybak=05\ndecbak=00\n");
    // Closing writes out the buffered text; the object lives to the end of the test and would
    // otherwise hold it back.
    ini.close();
    // On the 6th the range is 3 to 6. 01_work.hvdn goes, while 01_notes.hvdn stays, since
    // notes.hvdn is no longer the name of a database.
    f.put_backups({"05_notes.hvdn", "01_notes.hvdn", "01_work.hvdn", "05_tasks.hvdt"});
    SettingsFile settings(f.session.ini_path);
    rolling_backups(f.session, settings);
    QCOMPARE(f.backups(), (QStringList{"01_notes.hvdn", "05_notes.hvdn", "05_tasks.hvdt",
                                       "06_tasks.hvdt", "06_work.hvdn"}));
}

void TestBackups::backup_folder_that_cannot_be_made() {
    Fixture f("20240615");
    touch(f.session.app_dir + "Backup"); // a file where the folder should be
    SettingsFile settings(f.session.ini_path);
    // One message covers both databases, as the folder fails them together.
    QCOMPARE(rolling_backups(f.session, settings).size(), 1);
    // With no settings file written, the day is not marked as done.
    QVERIFY(!QFile::exists(f.session.ini_path));
    QCOMPARE(QDir(f.session.app_dir).entryList(QDir::Files),
             (QStringList{"Backup", "notes.hvdn", "tasks.hvdt"}));
}

void TestBackups::no_backup_of_a_missing_or_empty_database_data() {
    QTest::addColumn<bool>("missing");
    QTest::addRow("missing") << true;
    QTest::addRow("empty") << false;
}

// A database that is missing or empty (a drive not mounted, a sync tool half
// way) holds only a seed in memory: no backup of it, and its older backups all
// stay, however many days it lasts. The other database is backed up as usual.
void TestBackups::no_backup_of_a_missing_or_empty_database() {
    QFETCH(bool, missing);
    Fixture f("20240615");
    if (missing)
        QVERIFY(QFile::remove(f.session.notes.path));
    else
        write_bytes(f.session.notes.path, {});
    f.session.notes.replace_lines({QStringLiteral("~^~^~^~keyword1 keyword2")}); // the seed
    // One file for each day, so a single removal or an added 10__notes.hvdn would show in the
    // listing.
    QStringList notes_dailies;
    for (const QString& prefix : all_days())
        notes_dailies << prefix + "notes.hvdn";
    f.put_backups(notes_dailies);
    SettingsFile settings(f.session.ini_path);
    // Skipping a database is not reported as an error.
    QVERIFY(rolling_backups(f.session, settings).isEmpty());
    QStringList expected = notes_dailies + QStringList{"15_tasks.hvdt", "10__tasks.hvdt"};
    expected.sort();
    QCOMPARE(f.backups(), expected);
    QCOMPARE(read_bytes(f.session.backup_dir + "15_notes.hvdn"), QByteArray()); // as it was
}

namespace {

// What a start of the program does with the data folder `app_dir` on `today`.
QStringList start_day(const QString& app_dir, QDate today) {
    // The order counts: the settings file is found through the session paths, the settings are
    // read before the databases are loaded, and the backup comes last, when the lists are filled
    // and the date is set.
    Session session;
    init_session_paths(session, app_dir);
    SettingsFile settings(session.ini_path);
    read_session_settings(session, settings);
    load_databases(session, settings);
    prepare_databases(session, today);
    return rolling_backups(session, settings);
}

} // namespace

// The first start in an empty data folder holds only seeds, which are not
// backed up; the day stays open, so the records the user adds that day are
// backed up by the next start, and the start after that leaves them alone.
void TestBackups::first_day_of_a_new_data_folder() {
    QTemporaryDir dir;
    const QString app_dir = dir.path() + u'/';
    const QDate today(2024, 6, 15);
    QVERIFY(start_day(app_dir, today).isEmpty());
    QCOMPARE(QDir(app_dir + "Backup").entryList(QDir::Files), QStringList());
    QCOMPARE(stored_setting(app_dir + "hvd.ini", "Misc", "daybak"), QString("<none>"));
    QCOMPARE(stored_setting(app_dir + "hvd.ini", "Misc", "decbak"), QString("<none>"));

    const QByteArray added = "~^~^~^~shopping list\r\nmilk\r\n";
    write_bytes(app_dir + "notes.hvdn", added);
    // Only the notes have been filled, so only they are copied; the tasks are still a seed. One
    // copied database is enough to store the day as done.
    QVERIFY(start_day(app_dir, today).isEmpty());
    QCOMPARE(QDir(app_dir + "Backup").entryList(QDir::Files, QDir::Name),
             (QStringList{"10__notes.hvdn", "15_notes.hvdn"}));
    QCOMPARE(read_bytes(app_dir + "Backup/15_notes.hvdn"), added);
    QCOMPARE(stored_setting(app_dir + "hvd.ini", "Misc", "daybak"), QString("15"));
    QCOMPARE(stored_setting(app_dir + "hvd.ini", "Misc", "decbak"), QString("10"));

    // The file grows after the day was stored as done, so the backup must keep the earlier text
    // without the eggs.
    write_bytes(app_dir + "notes.hvdn", added + "eggs\r\n");
    QVERIFY(start_day(app_dir, today).isEmpty());
    QCOMPARE(read_bytes(app_dir + "Backup/15_notes.hvdn"), added);
}

// Other users may read the backup folder's parent: a backup is no more
// readable than the database it copies, and the folder the program makes
// is the user's alone.
void TestBackups::backups_are_as_private_as_the_database() {
    Fixture f("20240615");
    // Set explicitly, so that the 0600 expected below does not hang on the umask of whoever runs
    // the test.
    QVERIFY(QFile::setPermissions(f.session.notes.path, QFile::ReadOwner | QFile::WriteOwner));
    SettingsFile settings(f.session.ini_path);
    QVERIFY(rolling_backups(f.session, settings).isEmpty());
    QCOMPARE(file_mode(f.session.backup_dir), 0700);
    QCOMPARE(file_mode(f.session.backup_dir + "15_notes.hvdn"), 0600);
    QCOMPARE(file_mode(f.session.backup_dir + "10__notes.hvdn"), 0600);
    // The tasks file keeps the mode it was created with, so the copy is compared with that file
    // and not with a fixed number.
    QCOMPARE(file_mode(f.session.backup_dir + "15_tasks.hvdt"), file_mode(f.session.tasks.path));
}

void TestBackups::planted_link_is_replaced() {
    Fixture f("20240615");
    const QString target = f.session.app_dir + "elsewhere";
    write_bytes(target, "not a backup");
    QDir().mkpath(f.session.backup_dir);
    // The link sits under the very name that today's daily copy will take.
    QVERIFY(QFile::link(target, f.session.backup_dir + "15_notes.hvdn"));
    SettingsFile settings(f.session.ini_path);
    QVERIFY(rolling_backups(f.session, settings).isEmpty());
    // Writing through the link would have changed this file; the backup has to take the place of
    // the link itself.
    QCOMPARE(read_bytes(target), QByteArray("not a backup"));
    QVERIFY(!QFileInfo(f.session.backup_dir + "15_notes.hvdn").isSymLink());
    // The list has not changed since the Fixture wrote it, so the copy must equal the database
    // file byte for byte.
    QCOMPARE(read_bytes(f.session.backup_dir + "15_notes.hvdn"), read_bytes(f.session.notes.path));
}

// A core application is enough, as no window is opened.
QTEST_GUILESS_MAIN(TestBackups)
#include "tst_backups.moc"
