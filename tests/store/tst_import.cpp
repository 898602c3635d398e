/*
 * Checks that imported lines go after the current list, with clashing headers renamed by plus
 * signs, and what is left in memory and on disk when reading or writing fails. import_lines is
 * given lines and changes the session's list; import_file takes them from a file and also writes
 * the database. A refused read changes nothing, while a failed write leaves the new lines in the
 * list.
 */
#include "../common/test_files.h"
#include "store/import.h"
#include "store/session.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QDate today(2020, 3, 5); // a Thursday

// A task that the recurring pass leaves as it is on `today`: open, ten days
// left, no yellow or red days.
QString stable_task(const QString& keys) {
    // 15 March is ten days after 5 March, so the 10 is already right and the pass gives back the
    // same text. With another date in today the line would change and the exact comparisons would
    // fail.
    return QStringLiteral("~^~^~^~%1~-~-~-~20200315,,,0,0,0,0,0,0,10,,,,,,").arg(keys);
}

} // namespace

class TestImport : public QObject {
    Q_OBJECT
  private slots:
    void renames_clashing_headers_data();
    void renames_clashing_headers();
    void tasks_pass_runs_over_the_whole_list();
    void same_file_twice_then_into_itself();
    void unreadable_file_changes_nothing();
    void write_failure_is_returned();
    void database_that_could_not_be_read_is_not_written();
};

void TestImport::renames_clashing_headers_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QStringList>("db");
    QTest::addColumn<QStringList>("imported");
    QTest::addColumn<QStringList>("appended");

    const QString seed = QStringLiteral("~^~^~^~keyword1 keyword2");
    QTest::addRow("seed note clashes")
        << Mode::Notes << QStringList{seed, ""} << QStringList{seed, "body"}
        << QStringList{seed + "+", "body"};
    // Case is ignored only for the comparison: the renamed header keeps the spelling of the
    // import.
    QTest::addRow("case and locale case ignored")
        << Mode::Notes << QStringList{"~^~^~^~Ärger Bank", ""}
        << QStringList{"~^~^~^~ärger BANK", "~^~^~^~other"}
        << QStringList{"~^~^~^~ärger BANK+", "~^~^~^~other"};
    QTest::addRow("plus names already held")
        << Mode::Notes << QStringList{"~^~^~^~a b", "~^~^~^~a b+"} << QStringList{"~^~^~^~a b"}
        << QStringList{"~^~^~^~a b++"};
    // Neither header is in the database, so both stay: being equal to each other is no clash by
    // itself.
    QTest::addRow("equal headers new to the database stay")
        << Mode::Notes << QStringList{"~^~^~^~x y"} << QStringList{"~^~^~^~p q", "~^~^~^~p q"}
        << QStringList{"~^~^~^~p q", "~^~^~^~p q"};
    // The first header becomes x y+, which then counts as held. The second finds both x y and x y+
    // held and becomes x y++.
    QTest::addRow("clashes within the import after a rename")
        << Mode::Notes << QStringList{"~^~^~^~x y"} << QStringList{"~^~^~^~x y", "~^~^~^~x y"}
        << QStringList{"~^~^~^~x y+", "~^~^~^~x y++"};
    QTest::addRow("renamed note header is trimmed")
        << Mode::Notes << QStringList{"~^~^~^~kw"} << QStringList{"~^~^~^~kw  "}
        << QStringList{"~^~^~^~kw+"};
    // The header index accepts blanks before the marker; the import does not, so nothing is
    // renamed here.
    QTest::addRow("blanks before the marker: a body line, unchanged")
        << Mode::Notes << QStringList{"~^~^~^~kw"} << QStringList{" ~^~^~^~kw"}
        << QStringList{" ~^~^~^~kw"};
    QTest::addRow("leading lines appended as they are")
        << Mode::Notes << QStringList{"~^~^~^~kw", ""} << QStringList{"loose", "", "~^~^~^~new"}
        << QStringList{"loose", "", "~^~^~^~new"};
    QTest::addRow("task: plus before the task marker, options kept")
        << Mode::Tasks << QStringList{stable_task("t k"), ""}
        << QStringList{stable_task("T K"), "do it"} << QStringList{stable_task("T K+"), "do it"};
    // The very same line is in the database, but in tasks mode a header without the task marker is
    // not checked for a clash.
    QTest::addRow("notes file in tasks mode: no task marker, no rename")
        << Mode::Tasks << QStringList{stable_task("kw"), "~^~^~^~kw"}
        << QStringList{"~^~^~^~kw", "b"} << QStringList{"~^~^~^~kw", "b"};
}

void TestImport::renames_clashing_headers() {
    QFETCH(Mode, mode);
    QFETCH(QStringList, db);
    QFETCH(QStringList, imported);
    QFETCH(QStringList, appended);
    Session session;
    session.mode = mode;
    session.current_database().replace_lines(db);
    import_lines(session, imported, today);
    // The old lines are part of the expected list, so this also shows that the import leaves them
    // as they were.
    QCOMPARE(session.current_db(), db + appended);
}

void TestImport::tasks_pass_runs_over_the_whole_list() {
    Session session;
    session.mode = Mode::Tasks;
    // Done, weekly on Monday, completion date passed: both copies move.
    const QString done_weekly = QStringLiteral("~^~^~^~gym~-~-~-~20200301,1,,0,0,0,0,1,3,0,,,,,,");
    // The list and the import hold the same header. The imported one gets its plus, and the old
    // line must move as well, though it was not imported.
    session.tasks.replace_lines({done_weekly, ""});
    import_lines(session, {done_weekly}, today);
    // From Thursday 5 March the next Monday is 9 March, four days on, hence the date and the 4;
    // the 1 and the 3 before it turn to 0.
    const QString moved = QStringLiteral("~-~-~-~20200309,1,,0,0,0,0,0,0,4,,,,,,");
    QCOMPARE(session.tasks.lines(), (QStringList{"~^~^~^~gym" + moved, "", "~^~^~^~gym+" + moved}));
    QCOMPARE(session.today_yyyymmdd, QStringLiteral("20200305"));
    QVERIFY(session.notes.lines().isEmpty());
}

void TestImport::same_file_twice_then_into_itself() {
    QTemporaryDir dir;
    Session session;
    session.notes.path = dir.filePath("notes.hvdn");
    session.notes.replace_lines({"~^~^~^~alpha", "a body", ""});
    const QString other = dir.filePath("other.hvdn");
    write_bytes(other, "~^~^~^~alpha\r\nimported\r\n");

    // The notes file does not exist yet; the first import creates it. alpha is held, so this adds
    // alpha+, and the second import finds both and adds alpha++.
    QVERIFY(import_file(session, other, {}, today).written.ok());
    QVERIFY(import_file(session, other, {}, today).written.ok());
    QCOMPARE(read_bytes(session.notes.path), QByteArray("~^~^~^~alpha\r\na body\r\n\r\n"
                                                        "~^~^~^~alpha+\r\nimported\r\n"
                                                        "~^~^~^~alpha++\r\nimported\r\n"));

    session.notes.replace_lines({"~^~^~^~one", "", "~^~^~^~one+", ""});
    write_bytes(session.notes.path, "~^~^~^~one\r\n\r\n~^~^~^~one+\r\n\r\n");
    // The test has just replaced the file itself, so the session takes the stamp of the new
    // content in place of one from the earlier imports.
    session.notes.stamp = take_db_stamp(session.notes.path);
    // Imported into itself, one finds one and one+ held and becomes one++. Then one+ is held and
    // one++ is taken by now, so the second header becomes one+++.
    QVERIFY(import_file(session, session.notes.path, {}, today).written.ok());
    QCOMPARE(session.notes.lines(), (QStringList{"~^~^~^~one", "", "~^~^~^~one+", "",
                                                 "~^~^~^~one++", "", "~^~^~^~one+++", ""}));
    QCOMPARE(read_bytes(session.notes.path),
             QByteArray("~^~^~^~one\r\n\r\n~^~^~^~one+\r\n\r\n"
                        "~^~^~^~one++\r\n\r\n~^~^~^~one+++\r\n\r\n"));
}

void TestImport::unreadable_file_changes_nothing() {
    QTemporaryDir dir;
    Session session;
    session.notes.path = dir.filePath("notes.hvdn");
    write_bytes(session.notes.path, "~^~^~^~kept\r\n");
    session.notes.replace_lines({"~^~^~^~kept", ""});

    // Two ways to be unreadable: a path with no file, and a path that is a folder.
    for (const QString& path : {dir.filePath("missing.hvdn"), dir.path()}) {
        const ImportResult result = import_file(session, path, {}, today);
        QCOMPARE(result.status, ImportStatus::Unreadable);
        QVERIFY2(result.message.contains(path), qPrintable(result.message));
        QCOMPARE(session.notes.lines(), (QStringList{"~^~^~^~kept", ""}));
        QCOMPARE(read_bytes(session.notes.path), QByteArray("~^~^~^~kept\r\n"));
    }
}

void TestImport::write_failure_is_returned() {
    QTemporaryDir dir;
    Session session;
    session.notes.path = dir.filePath("no/such/folder/notes.hvdn");
    session.notes.replace_lines({"~^~^~^~kw", ""});
    const QString other = dir.filePath("other.hvdn");
    write_bytes(other, "~^~^~^~new\r\n");
    const ImportResult result = import_file(session, other, {}, today);
    // The two results are separate: status tells that the lines were read and added, written tells
    // how the disk fared.
    QCOMPARE(result.status, ImportStatus::Imported);
    QCOMPARE(result.written.status, WriteStatus::Failed);
    QVERIFY2(result.written.error.contains("notes.hvdn"), qPrintable(result.written.error));
    // The new lines stay in the list although the file could not be written.
    QCOMPARE(session.notes.lines(), (QStringList{"~^~^~^~kw", "", "~^~^~^~new"}));
}

void TestImport::database_that_could_not_be_read_is_not_written() {
    QTemporaryDir dir;
    Session session;
    session.notes.path = dir.filePath("notes.hvdn");
    write_bytes(session.notes.path, "\xff\xfe damaged");
    stamp_databases(session);
    session.unreadable_paths = {session.notes.path}; // as the start-up reports a failed load
    session.notes.replace_lines({"~^~^~^~keyword1 keyword2", ""});
    const QString other = dir.filePath("other.hvdn");
    write_bytes(other, "~^~^~^~new\r\n");
    const ImportResult result = import_file(session, other, {}, today);
    // The file to import is readable; the status is about the session's own database, which the
    // message names. The list stays unchanged too, unlike after a failed write.
    QCOMPARE(result.status, ImportStatus::Unreadable);
    QVERIFY2(result.message.contains(session.notes.path), qPrintable(result.message));
    QCOMPARE(session.notes.lines(), (QStringList{"~^~^~^~keyword1 keyword2", ""}));
    QCOMPARE(read_bytes(session.notes.path), QByteArray("\xff\xfe damaged"));
}

QTEST_GUILESS_MAIN(TestImport)
#include "tst_import.moc"
