/*
 * Checks the export in two halves: export_listing builds the lines of a listing from a database,
 * the search text and the listed rows, and write_export_listing puts such lines on disk. The first
 * half is a table whose expected lists are compared whole, so order and empty lines count. The
 * second half works in a new temporary folder per test and looks at the bytes, link and file mode
 * that result.
 */
#include "../common/test_files.h"
#include "search/rating.h"
#include "store/export.h"
#include "store/safe_write.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Opens each record in the expected listings; the keywords, an empty line and the body lines
// follow it.
const QString bar(70, QLatin1Char('='));

ResultRow row(const QString& keys, int line) {
    return make_result_row(keys, {}, {}, line);
}

const QStringList notes = {
    "before the first header", "~^~^~^~beta one",    "plain body",
    "has ~^~^~^~ inside",      "has ~-~-~-~ inside", "",
    "~^~^~^~alpha two",        "second body",        "",
};

} // namespace

class TestExport : public QObject {
    Q_OBJECT
  private slots:
    void listing_data();
    void listing();
    void write_ends_every_line_with_crlf();
    void write_failure_names_the_file();
    void planted_link_and_private_database();
};

void TestExport::listing_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QStringList>("db");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QList<ResultRow>>("rows");
    QTest::addColumn<QStringList>("expected");

    QTest::addRow("seed only: four lines")
        << Mode::Notes << QStringList{"~^~^~^~keyword1 keyword2", ""} << ""
        << QList<ResultRow>{row("keyword1 keyword2", 0)}
        << QStringList{bar, "keyword1 keyword2", "", ""};
    QTest::addRow("all records without search words, whatever is listed")
        << Mode::Notes << notes << "  " << QList<ResultRow>{}
        << QStringList{bar, "beta one", "",          "plain body", "has ~-~-~-~ inside",
                       "",  bar,        "alpha two", "",           "second body",
                       ""};
    QTest::addRow("search words: listed rows only")
        << Mode::Notes << notes << "alp" << QList<ResultRow>{row("alpha two", 6)}
        << QStringList{bar, "alpha two", "", "second body", ""};
    QTest::addRow("database order, not row order")
        << Mode::Notes << notes << "o" << QList<ResultRow>{row("alpha two", 6), row("beta one", 1)}
        << QStringList{bar, "beta one", "",          "plain body", "has ~-~-~-~ inside",
                       "",  bar,        "alpha two", "",           "second body",
                       ""};
    QTest::addRow("equal keywords both exported")
        << Mode::Notes << QStringList{"~^~^~^~same", "x", "~^~^~^~other", "~^~^~^~same", "y"} << "s"
        << QList<ResultRow>{row("same", 3)}
        << QStringList{bar, "same", "", "x", bar, "same", "", "y"};
    QTest::addRow("keywords compared exactly")
        << Mode::Notes << QStringList{"~^~^~^~Same", "x"} << "s" << QList<ResultRow>{row("same", 0)}
        << QStringList{};
    // The header is cut at the task marker before it is compared with the row's keywords, and the
    // options do not reach the listing.
    QTest::addRow("tasks: keywords stop before the task marker")
        << Mode::Tasks
        << QStringList{"~^~^~^~pay rent~-~-~-~20200315,,,0,0,0,0,0,0,10,,,,,,", "by bank", "",
                       "~^~^~^~other~-~-~-~20200315,,,0,0,0,0,0,0,10,,,,,,", ""}
        << "pay" << QList<ResultRow>{row("pay rent", 0)}
        << QStringList{bar, "pay rent", "", "by bank", ""};
    QTest::addRow("tasks: header without task marker keeps its own keywords")
        << Mode::Tasks
        << QStringList{"~^~^~^~first~-~-~-~20200315,,,0,0,0,0,0,0,10,,,,,,", "",
                       "~^~^~^~from notes", "n"}
        << "" << QList<ResultRow>{}
        << QStringList{bar, "first", "", "", bar, "from notes", "", "n"};
}

void TestExport::listing() {
    QFETCH(Mode, mode);
    QFETCH(QStringList, db);
    QFETCH(QString, search);
    QFETCH(QList<ResultRow>, rows);
    QFETCH(QStringList, expected);
    QCOMPARE(export_listing(db, mode, search, ResultRows(rows)), expected);
}

// The file exists beforehand, so the exact comparison also shows that nothing of the old content
// stays.
void TestExport::write_ends_every_line_with_crlf() {
    QTemporaryDir dir;
    const QString path = dir.filePath(export_file_name.toString());
    write_bytes(path, "an older, longer listing that must go away\r\n");
    QVERIFY(write_export_listing(path, {bar, "Grüße", "", ""}, QString()).ok);
    // The literal is split after \x9f because the e that follows is a hex digit and would be read
    // as part of the escape. Each empty line at the end of the list gives a CR LF of its own.
    QCOMPARE(read_bytes(path), bar.toUtf8() + "\r\nGr\xc3\xbc\xc3\x9f"
                                              "e\r\n\r\n\r\n");
}

void TestExport::write_failure_names_the_file() {
    QTemporaryDir dir;
    const QString path = dir.filePath("missing/hvdtmp.txt");
    const WriteResult result = write_export_listing(path, {bar}, QString());
    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains("hvdtmp.txt"), qPrintable(result.error));
}

// The listing lies in the data folder under a fixed name: a link planted
// there must not send it over another file, and it is no more readable than
// the database it lists.
void TestExport::planted_link_and_private_database() {
    QTemporaryDir dir;
    const QString db = dir.filePath("notes.hvdn");
    write_bytes(db, "~^~^~^~secret\r\n");
    QVERIFY(QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner));
    const QString victim = dir.filePath("victim");
    write_bytes(victim, "keep me");
    const QString path = dir.filePath(export_file_name.toString());
    // The link sits at the very path the listing is written to: a write that followed it would
    // replace the victim's content.
    QVERIFY(QFile::link(victim, path));
    QVERIFY(write_export_listing(path, {bar, "secret"}, db).ok);
    QCOMPARE(read_bytes(victim), QByteArray("keep me"));
    QVERIFY(!QFileInfo(path).isSymLink());
    // 0600 is the owner-only mode set on the database above, whose path went in as the last
    // argument.
    QCOMPARE(file_mode(path), 0600);
}

QTEST_GUILESS_MAIN(TestExport)
#include "tst_export.moc"
