// Add, save, delete and import update the header index, its keyword counts
// and the rating cache for the lines they touch, never rebuilding the cache;
// after every step of random sequences the three equal a full rebuild of the
// list as it stands.
#include "../common/test_database.h"
#include "../common/test_files.h"
#include "app/db_operations.h"
#include "search/rating.h"
#include "search/rating_cache.h"
#include "store/db_file.h"
#include "store/header_index.h"
#include "store/import.h"
#include "store/session.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QDate today(2024, 3, 10);

// Few words, so keywords repeat, in case too; '#' and blanks as the index
// has to read them.
const QStringList words{"alpha", "Alpha", "beta", "b#2", "gamma", "x#1", "x", "zeta", "Zeta"};

QString task_options(QRandomGenerator& rng) {
    // Done weekly tasks due in the past move on in the recurring pass.
    static const QStringList options{
        "20240101,1,,2,1,0,0,1,0,5,,,,,,", "20240320,,,2,1,0,0,0,0,10,,,,,,",
        "20240305,,12,0,0,0,0,1,3,0,,,,,,", "bad options", "20240311,,,3,1,0,0,0,1,1,,,,,,"};
    return options[rng.bounded(int(options.size()))];
}

QString random_keys(QRandomGenerator& rng) {
    QString keys = words[rng.bounded(int(words.size()))];
    if (rng.bounded(2))
        keys += QStringLiteral(", ") + words[rng.bounded(int(words.size()))];
    return keys;
}

QStringList random_records(QRandomGenerator& rng, bool tasks, int count) {
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        QString header = (rng.bounded(5) == 0 ? QStringLiteral("  ") : QString()) +
                         QStringLiteral("~^~^~^~") + random_keys(rng);
        if (tasks)
            header += QStringLiteral("~-~-~-~") + task_options(rng);
        lines << header;
        for (int b = int(rng.bounded(3)); b > 0; --b)
            lines << QStringLiteral("body %1").arg(rng.bounded(100));
    }
    return lines;
}

// The random generator is seeded before the database is written from it.
struct SeededRandom {
    QRandomGenerator rng;
};

struct Fixture : SeededRandom, TestDatabase {
    Fixture(bool tasks, quint32 seed)
        : SeededRandom{QRandomGenerator(seed)},
          TestDatabase(tasks ? Mode::Tasks : Mode::Notes, random_records(rng, tasks, 25), ::today) {
    }
    bool tasks() const { return session.mode == Mode::Tasks; }
    int random_row() {
        return session.result_rows.isEmpty() ? -1 : rng.bounded(int(session.result_rows.size()));
    }

    RecordEditInput input() {
        RecordEditInput in;
        in.keys_field = random_keys(rng);
        in.editor_lines = QStringList{QStringLiteral("line"), QString()};
        in.panel.values.completed = today.addDays(rng.bounded(20) - 10);
        in.panel.values.yellow_days_text = QStringLiteral("2");
        in.panel.values.red_days_text = QStringLiteral("1");
        in.panel.values.yellow = in.panel.values.completed.addDays(-2);
        in.panel.values.red = in.panel.values.completed.addDays(-1);
        in.panel.values.done = rng.bounded(2) == 1;
        in.panel.weekly = rng.bounded(2) == 1;
        in.search_field = rng.bounded(3) == 0 ? words[rng.bounded(int(words.size()))] : QString();
        in.today = today;
        return in;
    }

    QString step() {
        switch (rng.bounded(4)) {
        case 0:
            add_record(session, input());
            return QStringLiteral("add");
        case 1: {
            session.done_toggled = rng.bounded(2) == 1;
            save_record_on_show(session, random_row(), input());
            return QStringLiteral("save");
        }
        case 2:
            delete_record(session, random_row(), QString(), today);
            return QStringLiteral("delete");
        default:
            return import_some();
        }
    }

    QString import_some() {
        const QString path = dir.filePath("import.txt");
        write_bytes(path, crlf(random_records(rng, tasks(), int(rng.bounded(4)))));
        const ImportResult result = import_file(session, path, {}, today, ForeignFile::Accept);
        if (result.status == ImportStatus::Imported)
            update_header_index_and_rate(session, result.change, {}, {}, today, {}, false);
        return QStringLiteral("import");
    }
};

void compare_with_rebuild(Session& session, const QString& what) {
    const QString shift = session.mode == Mode::Tasks ? session.heads_shift_header : QString();
    const HeaderIndex heads = build_header_index(session.current_db(), shift, today);
    QVERIFY2(session.header_index == heads, qPrintable(what));
    QVERIFY2(session.rating_cache && session.rating_cache->built_from(session.header_index),
             qPrintable(what));
    const RatingCache& got = *session.rating_cache;
    const auto want = build_rating_cache(heads);
    QVERIFY2(got.pool == want->pool && got.kw_at == want->kw_at && got.first_kw == want->first_kw,
             qPrintable(what + " keywords"));
    QVERIFY2(got.status == want->status && got.empty_rating == want->empty_rating,
             qPrintable(what + " status"));
    QVERIFY2(got.order == want->order, qPrintable(what + " order"));
    QVERIFY2(got.rows == want->rows, qPrintable(what + " rows"));
    if (session.heads_keys && session.heads_keys->built_from(session.header_index))
        QVERIFY2(session.heads_keys->count == build_heads_keys(heads)->count,
                 qPrintable(what + " keyword counts"));
}

// The result row of index entry `entry`, or -1.
int row_of_entry(const Session& session, int entry) {
    for (qsizetype row = 0; row < session.result_rows.size(); ++row)
        if (session.result_rows.entry(row) == entry)
            return int(row);
    return -1;
}

} // namespace

class TstIncrementalIndex : public QObject {
    Q_OBJECT
  private slots:
    void equals_rebuild_data() {
        QTest::addColumn<bool>("tasks");
        QTest::addColumn<QString>("locale");
        for (const char* locale : {"C", "en_US", "de_DE"}) {
            QTest::addRow("notes %s", locale) << false << QString::fromLatin1(locale);
            QTest::addRow("tasks %s", locale) << true << QString::fromLatin1(locale);
        }
    }
    void equals_rebuild() {
        QFETCH(bool, tasks);
        QFETCH(QString, locale);
        QLocale::setDefault(QLocale(locale));
        for (quint32 seed = 1; seed <= 6; ++seed) {
            Fixture f(tasks, seed);
            for (int i = 0; i < 60; ++i) {
                // The keyword counts are made on the first duplicate check
                // and updated from then on.
                keys_in_index(f.session, u"none");
                const long builds = rating_cache_builds();
                const QString what = QStringLiteral("seed %1 step %2 ").arg(seed).arg(i) + f.step();
                // A copy of the index made while updating the cache no longer
                // shares its list, so the next rating would rebuild it.
                QVERIFY2(rating_cache_builds() == builds, qPrintable(what + " rebuilt the cache"));
                compare_with_rebuild(f.session, what);
                if (QTest::currentTestFailed())
                    return;
            }
        }
        QLocale::setDefault(QLocale::c());
    }

    // A save or delete of the first, a middle or the last record renumbers
    // every later entry; the cache follows without a rebuild.
    void edit_at_each_position_data() {
        QTest::addColumn<bool>("tasks");
        QTest::addColumn<bool>("save");
        QTest::addColumn<int>("position"); // 0 first, 1 middle, 2 last
        for (bool tasks : {false, true})
            for (bool save : {false, true})
                for (int position : {0, 1, 2})
                    QTest::addRow("%s %s %s", tasks ? "tasks" : "notes", save ? "save" : "delete",
                                  position == 0   ? "first"
                                  : position == 1 ? "middle"
                                                  : "last")
                        << tasks << save << position;
    }
    void edit_at_each_position() {
        QFETCH(bool, tasks);
        QFETCH(bool, save);
        QFETCH(int, position);
        Fixture f(tasks, 7);
        const int entries = int(f.session.header_index.size());
        const int entry = position == 0 ? 0 : position == 1 ? entries / 2 : entries - 1;
        const int row = row_of_entry(f.session, entry);
        QVERIFY(row >= 0);
        keys_in_index(f.session, u"none");
        const long builds = rating_cache_builds();
        RecordEditInput in = f.input();
        in.search_field.clear();
        const RecordEditResult result = save ? save_record_on_show(f.session, row, in)
                                             : delete_record(f.session, row, QString(), today);
        QCOMPARE(result.outcome, EditOutcome::Done);
        QCOMPARE(f.session.header_index.size(), save ? entries : entries - 1);
        QCOMPARE(rating_cache_builds(), builds);
        compare_with_rebuild(f.session, QStringLiteral("entry %1").arg(entry));
    }

    // Keywords that differ in case only leave the order to the entries'
    // sequence: taking lines out near the start renumbers the rest and the
    // order stays the rebuilt one; the cache is updated, not rebuilt.
    void renumbering_reorders_equal_keys_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("long_body"); // body lines of the record deleted first
        QTest::addRow("C, short numbers") << "C" << 400 << 1;
        QTest::addRow("C, numbers lose a digit") << "C" << 400 << 300;
        QTest::addRow("en_US, short numbers") << "en_US" << 400 << 1;
        QTest::addRow("en_US, numbers lose a digit") << "en_US" << 1500 << 900;
    }
    void renumbering_reorders_equal_keys() {
        QFETCH(QString, locale);
        QFETCH(int, records);
        QFETCH(int, long_body);
        QLocale::setDefault(QLocale(locale));
        QTemporaryDir dir;
        Session session;
        session.notes.path = dir.filePath("notes.hvdn");
        session.backup_dir = dir.filePath("Backup/");
        QStringList lines;
        for (int i = 0; i < records; ++i) {
            lines << QStringLiteral("~^~^~^~") + QChar(i % 2 ? u'x' : u'X');
            for (int b = i == 1 ? long_body : 1; b > 0; --b)
                lines << QStringLiteral("body");
        }
        write_bytes(session.notes.path, crlf(lines));
        session.notes.stamp = take_db_stamp(session.notes.path);
        session.notes.replace_lines(load_db_file(session.notes.path, {}).lines);
        reload_notes(session, {}, {}, false);
        // The long record, then one in the middle, then the first.
        for (int entry : {1, records / 2, 0}) {
            const QString what = QStringLiteral("delete entry %1").arg(entry);
            const long builds = rating_cache_builds();
            const RecordEditResult result =
                delete_record(session, row_of_entry(session, entry), QString(), today);
            QVERIFY2(result.outcome == EditOutcome::Done, qPrintable(what));
            QVERIFY2(rating_cache_builds() == builds, qPrintable(what + " rebuilt the cache"));
            compare_with_rebuild(session, what);
            if (QTest::currentTestFailed())
                break;
        }
        QLocale::setDefault(QLocale::c());
    }
};

QTEST_GUILESS_MAIN(TstIncrementalIndex)
#include "tst_incremental_index.moc"
