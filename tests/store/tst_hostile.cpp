// Large and hostile databases through the whole core path: load, the task
// pass, index, rating with and without body search, opening every row, write,
// and load again. Nothing may crash and no line may be lost or changed.
#include "../common/test_files.h"
#include "app/db_operations.h"
#include "search/open_record.h"
#include "search/rating.h"
#include "store/db_file.h"
#include "store/db_format.h"
#include "store/header_index.h"
#include "store/repeating_tasks.h"
#include "store/session.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QDate today(2024, 2, 29);

QByteArray crlf_lines(const QList<QByteArray>& lines) {
    QByteArray out;
    for (const QByteArray& line : lines)
        out += line + "\r\n";
    return out;
}

// Index, rate and open every row of the current database, with `search`.
void rate_and_open_all(Session& session, const QString& search, bool body_search) {
    if (session.mode == Mode::Tasks)
        reload_tasks(session, search, {}, today, search, body_search);
    else
        reload_notes(session, search, search, body_search);
    const QStringList& db = session.current_db();
    for (const ResultRow& r : session.result_rows) {
        QVERIFY(r.line >= 0 && r.line < db.size());
        record_body_lines(db, header_line_of_field(QString::number(r.line)));
        highlight_ranges(db[r.line], session.search_words);
        find_keys_db_beg_end_ind_by_keys(session, r.keys);
        QVERIFY(session.db_beg_ind < 0 || session.db_end_ind < db.size());
    }
}

} // namespace

class TestHostile : public QObject {
    Q_OBJECT
  private slots:
    void million_lines();
    void hostile_files_data();
    void hostile_files();
};

void TestHostile::million_lines() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.hvdn"));
    QStringList lines;
    lines.reserve(1000000);
    for (int i = 0; lines.size() < 1000000; ++i)
        lines << QStringLiteral("~^~^~^~rec%1 word%2 ключ").arg(i).arg(i % 977)
              << QStringLiteral("body of %1 with needle%2").arg(i).arg(i % 5003) << QString();
    lines.resize(1000000);
    QVERIFY(write_db_file(path, lines).ok);
    const QByteArray first = read_bytes(path);

    Session session;
    session.notes.path = path;
    LoadResult loaded = load_db_file(path, {});
    QCOMPARE(loaded.status, LoadStatus::Ok);
    QCOMPARE(loaded.lines.size(), 1000000);
    QVERIFY(loaded.lines == lines);
    session.notes.replace_lines(std::move(loaded.lines));

    reload_notes(session, QStringLiteral("rec33333"), QStringLiteral("rec33333"), false);
    QCOMPARE(session.result_rows.size(), 5); // rec33333 and rec333330 .. rec333333
    QCOMPARE(session.result_rows.front().keys, QStringLiteral("rec333333 word176 ключ"));
    QCOMPARE(session.result_rows.back().keys, QStringLiteral("rec33333 word115 ключ"));
    reload_notes(session, QStringLiteral("needle4999"), QStringLiteral("needle4999"), true);
    QCOMPARE(session.result_rows.size(), 66); // records 4999 + 5003 k of 333,334

    // The index build appended the separator the list lacked; written and
    // read back, the list is the same, and written again, the same bytes.
    QVERIFY(write_db_file(path, session.notes.lines()).ok);
    QCOMPARE(load_db_file(path, {}).lines, session.notes.lines());
    QCOMPARE(session.notes.lines().size(), 1000001);
    QVERIFY(read_bytes(path).startsWith(first));
    QCOMPARE(read_bytes(path).size(), first.size() + 2);
}

void TestHostile::hostile_files_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray h = "~^~^~^~";
    const QByteArray t = "~-~-~-~";
    const QByteArray digits40(40, '9');
    QByteArray options500 = "20240301";
    for (int i = 1; i < 500; ++i)
        options500 += ',' + QByteArray::number(i % 10);
    QByteArray binary;
    QRandomGenerator random(8);
    for (int i = 0; i < 20000; ++i)
        binary += char(random.bounded(256));
    QByteArray every_byte;
    for (int b = 0; b < 256; ++b)
        every_byte += char(b);

    QTest::newRow("10,000-character header")
        << crlf_lines({h + QByteArray(5000, 'k') + ' ' + QByteArray(5000, 'w'), "body", ""});
    QTest::newRow("10,000-character task header")
        << crlf_lines({h + QByteArray(10000, 'k') + t + "20240301,,,0,0,0,0,0,0,7,,,,,,", ""});
    QTest::newRow("40-digit option fields")
        << crlf_lines({h + "big numbers" + t + digits40 + ',' + digits40 + ',' + digits40 +
                           ",1,1,1,1," + digits40 + ',' + digits40 + ',' + digits40 + ",,,,,,",
                       h + "weekly" + t + "20240101,,,1,1,0,0," + digits40 + ",3,0,,,,,,", ""});
    QTest::newRow("500 option fields") << crlf_lines({h + "many fields" + t + options500, "b", ""});
    QTest::newRow("binary lines") << h + "bin\r\n" + binary;
    QTest::newRow("every byte in a header") << crlf_lines({h + every_byte, every_byte, ""});
    QTest::newRow("only separators") << QByteArray(3000, '\n') + QByteArray(3000, '\r');
    QTest::newRow("only markers") << crlf_lines({h, h + t, t, h + "#", h + "#-1", "#99999999999"});
}

// Loaded in either mode, every path runs, and the file written back reads as
// the very lines that were loaded (plus the separator the index adds).
void TestHostile::hostile_files() {
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    for (Mode mode : {Mode::Notes, Mode::Tasks}) {
        const QString path = dir.filePath(QStringLiteral("db%1").arg(stored_mode(mode)));
        write_bytes(path, bytes);
        Session session;
        session.mode = mode;
        const LoadResult loaded = load_db_file(path, {});
        QCOMPARE(loaded.status, LoadStatus::Ok);
        session.current_database().replace_lines(loaded.lines);
        if (mode == Mode::Tasks)
            shift_repeating_tasks(session, today);
        const QStringList before_rating = session.current_db();
        for (const QString& search :
             {QString(), QStringLiteral("k w \"big n\" bin ~ 9"), QStringLiteral(",,\"\"")}) {
            rate_and_open_all(session, search, true);
            if (QTest::currentTestFailed())
                return;
        }
        LineStore expected = before_rating;
        append_trailing_empty_line(expected);
        QCOMPARE(session.current_db(), expected);
        QVERIFY(write_db_file(path, session.current_db()).ok);
        QCOMPARE(load_db_file(path, {}).lines, expected);
        // A notes file of CR LF lines comes back byte for byte (the task pass
        // may rewrite task headers).
        if (mode == Mode::Notes && bytes.endsWith("\r\n") &&
            bytes.count("\r\n") == bytes.count('\r') && bytes.count('\r') == bytes.count('\n'))
            QCOMPARE(read_bytes(path),
                     expected.size() > before_rating.size() ? bytes + "\r\n" : bytes);
    }
}

QTEST_GUILESS_MAIN(TestHostile)
#include "tst_hostile.moc"
