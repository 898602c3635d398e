#include "../common/result_rows.h"
#include "../common/test_database.h"
#include "../common/test_files.h"
#include "app/db_operations.h"
#include "search/rating.h"
#include "store/db_file.h"
#include "store/header_index.h"
#include "store/record_edit.h"
#include "store/session.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QDate today(2024, 3, 10); // a Sunday

// The shared test database with the record edits as verbs.
struct Db : TestDatabase {
    Db(Mode mode, const QStringList& lines) : TestDatabase(mode, lines, ::today) {}
    RecordEditResult add(const RecordEditInput& in) { return add_record(session, in); }
    RecordEditResult save(int row, const RecordEditInput& in) {
        return save_record_on_show(session, row, in);
    }
    RecordEditResult del(int row) { return delete_record(session, row, {}, today); }
};

RecordEditInput note_input(const QString& keys, const QStringList& body) {
    RecordEditInput in;
    in.keys_field = keys;
    in.editor_lines = body;
    in.today = today;
    return in;
}

TaskPanelState panel(QDate completed, const QString& yellow_text, const QString& red_text,
                     bool weekly = false, bool monthly = false, bool done = false) {
    TaskPanelState p;
    p.values.completed = completed;
    p.values.yellow_days_text = yellow_text;
    p.values.red_days_text = red_text;
    p.values.yellow = completed.addDays(-yellow_text.toInt());
    p.values.red = completed.addDays(-red_text.toInt());
    p.values.done = done;
    p.weekly = weekly;
    p.monthly = monthly;
    return p;
}

const QStringList three_notes{"~^~^~^~alpha", "a1", "", "~^~^~^~beta", "b1", "b2", "",
                              "~^~^~^~gamma", "g1"};

} // namespace

Q_DECLARE_METATYPE(TaskPanelState)

class TestRecordEdit : public QObject {
    Q_OBJECT
  private slots:
    void add_note();
    void add_refused_data();
    void add_refused();
    void add_task_data();
    void add_task();
    void keywords_kept_on_one_line();
    void task_keywords_leave_room_for_the_options();
    void save_moves_to_end_and_renames();
    void save_too_short_changes_nothing();
    void equal_keywords_data();
    void equal_keywords();
    void stale_row_falls_back_to_keywords();
    void indented_header_after_record_is_kept();
    void delete_middle_record();
    void delete_only_record_seeds_data();
    void delete_only_record_seeds();
    void completed_weekly_task_shows_next_date();
    void done_toggled_kept_for_task_without_repetition();
    void failed_write_keeps_change_for_next_write();
    void unreadable_file_is_never_written_over();
    void save_over_a_record_changed_meanwhile_data();
    void save_over_a_record_changed_meanwhile();
};

void TestRecordEdit::add_note() {
    Db db(Mode::Notes, three_notes);
    const RecordEditResult r = db.add(note_input("  new keys \t", {"x", "", "  ", "y", "", ""}));
    QCOMPARE(r.outcome, EditOutcome::Done);
    QVERIFY(r.written.ok());
    QCOMPARE(db.file(), crlf(three_notes + QStringList{"", "~^~^~^~new keys", "x", "", "  ", "y"}));
    const int row = SF_lv_ind_by_keys(db.session.result_rows, u"new keys");
    QCOMPARE(db.session.result_rows[row].keys, QStringLiteral("new keys"));

    db.add(note_input("empty body", {"", ""}));
    QVERIFY(db.file().endsWith("~^~^~^~empty body\r\n"));
}

void TestRecordEdit::add_refused_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("message");
    QTest::addRow("one character with blanks")
        << " a  " << int(EditOutcome::TooShort) << "Keyword must contain at least two characters";
    QTest::addRow("empty") << "" << int(EditOutcome::TooShort)
                           << "Keyword must contain at least two characters";
    QTest::addRow("existing keywords") << " beta " << int(EditOutcome::Duplicate)
                                       << "The note \"beta\" is already exists. Change keywords.";
}

void TestRecordEdit::add_refused() {
    QFETCH(QString, keys);
    QFETCH(int, outcome);
    QFETCH(QString, message);
    Db db(Mode::Notes, three_notes);
    const QStringList before = db.session.notes.lines();
    const QByteArray file_before = db.file();
    const RecordEditResult r = db.add(note_input(keys, {"text"}));
    QCOMPARE(int(r.outcome), outcome);
    QCOMPARE(r.message, message);
    QCOMPARE(db.session.notes.lines(), before);
    QCOMPARE(db.file(), file_before);
}

void TestRecordEdit::add_task_data() {
    QTest::addColumn<TaskPanelState>("state");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QDate>("shown");
    QTest::addRow("future, weekly") << panel(QDate(2024, 3, 20), "5", "2", true)
                                    << "20240320,3,,5,2,0,0,0,0,10,,,,,," << QDate(2024, 3, 20);
    QTest::addRow("yellow reached") << panel(QDate(2024, 3, 12), "3", "0", false, true)
                                    << "20240312,,12,3,0,1,0,0,1,2,,,,,," << QDate(2024, 3, 12);
    // Field 0 keeps the date as picked; the rest use it corrected to today.
    QTest::addRow("overdue, monthly") << panel(QDate(2024, 3, 1), "0", "0", false, true)
                                      << "20240301,,10,0,0,1,1,0,2,0,,,,,," << today;
    QTest::addRow("overdue, weekly")
        << panel(QDate(2024, 2, 28), "0", "0", true) << "20240228,7,,0,0,1,1,0,2,0,,,,,," << today;
    QTest::addRow("days left capped") << panel(QDate(2030, 1, 1), "0", "0", true)
                                      << "20300101,2,,0,0,0,0,0,0,999,,,,,," << QDate(2030, 1, 1);
    QTest::addRow("done wins") << panel(QDate(2024, 3, 10), "0", "0", false, false, true)
                               << "20240310,,,0,0,1,1,1,3,0,,,,,," << today;
    QTest::addRow("edits as typed") << panel(QDate(2024, 3, 11), "", "1500", false)
                                    << "20240311,,,,1500,0,1,0,2,1,,,,,," << QDate(2024, 3, 11);
}

void TestRecordEdit::add_task() {
    QFETCH(TaskPanelState, state);
    QFETCH(QString, options);
    QFETCH(QDate, shown);
    const QString seed = "~^~^~^~keyword1 keyword2~-~-~-~20240317,,,0,0,0,0,0,0,7,,,,,,";
    Db db(Mode::Tasks, {seed});
    db.session.color_filter = ColourFilter::Red;
    RecordEditInput in = note_input("task one", {"body"});
    in.panel = state;
    const RecordEditResult r = db.add(in);
    QCOMPARE(r.outcome, EditOutcome::Done);
    QCOMPARE(r.completion_shown, shown);
    QCOMPARE(db.file(), crlf({seed, "", "~^~^~^~task one~-~-~-~" + options, "body"}));
    QCOMPARE(db.session.color_filter, ColourFilter::All);
    QCOMPARE(db.session.today_yyyymmdd, QStringLiteral("20240310"));
    QVERIFY(!db.rows_of("task one").isEmpty());
}

// Any line break in the keywords becomes a blank, so the header stays one line.
void TestRecordEdit::keywords_kept_on_one_line() {
    Db db(Mode::Notes, three_notes);
    db.add(note_input("one\ntwo\r\nthree\rfour\u2028five\u2029six", {"x"}));
    db.save(db.row_of("beta"), note_input("b\r\ne\nta", {"b1"}));
    QCOMPARE(db.file(),
             crlf({"~^~^~^~alpha", "a1", "", "~^~^~^~gamma", "g1", "",
                   "~^~^~^~one two three four five six", "x", "", "~^~^~^~b e ta", "b1"}));
}

// The header line reaches the index only up to its 999th character after the
// marker, so a task's keywords must leave room for its options.
void TestRecordEdit::task_keywords_leave_room_for_the_options() {
    const QString task = "~^~^~^~job~-~-~-~20240320,,,0,0,0,0,0,0,10,,,,,,";
    Db db(Mode::Tasks, {task, "b"});
    const QByteArray before = db.file();
    RecordEditInput in = note_input(QString(962, u'k'), {"b"});
    in.panel = panel(QDate(2024, 3, 20), "0", "0");
    const RecordEditResult added = db.add(in);
    QCOMPARE(added.outcome, EditOutcome::Refused);
    QCOMPARE(added.message, QStringLiteral("The keywords are too long: 962 characters, at most 961 "
                                           "fit in the header line. Change keywords."));
    QCOMPARE(db.save(db.row_of("job"), in).outcome, EditOutcome::Refused);
    QCOMPARE(db.file(), before);

    in.keys_field = QString(961, u'k');
    QCOMPARE(db.save(db.row_of("job"), in).outcome, EditOutcome::Done);
    QCOMPARE(db.file(), crlf({"~^~^~^~" + QString(961, u'k') + task.mid(10), "b"}));
    QCOMPARE(db.row_of(QString(961, u'k')), 0);
}

void TestRecordEdit::save_moves_to_end_and_renames() {
    Db db(Mode::Notes, three_notes);
    RecordEditInput in = note_input("  beta renamed ", {"new1", "", "new2", ""});
    in.search_field = "  ";
    const RecordEditResult r = db.save(db.row_of("beta"), in);
    QCOMPARE(r.outcome, EditOutcome::Done);
    QCOMPARE(db.session.sav_keys, QStringLiteral("beta renamed"));
    QCOMPARE(db.file(), crlf({"~^~^~^~alpha", "a1", "", "~^~^~^~gamma", "g1", "",
                              "~^~^~^~beta renamed", "new1", "", "new2"}));
    QCOMPARE(db.session.notes.lines().value(3), QStringLiteral("~^~^~^~gamma"));
    QVERIFY(db.row_of("beta renamed") >= 0);
    QCOMPARE(db.row_of("beta"), -1);
}

void TestRecordEdit::save_too_short_changes_nothing() {
    Db db(Mode::Notes, three_notes);
    const QByteArray before = db.file();
    const RecordEditResult r = db.save(db.row_of("beta"), note_input(" b ", {}));
    QCOMPARE(r.outcome, EditOutcome::TooShort);
    QCOMPARE(r.message, keys_too_short_message());
    QCOMPARE(db.file(), before);

    const RecordEditResult outside =
        db.save(db.session.result_rows.size(), note_input("beta", {"x"}));
    QCOMPARE(outside.outcome, EditOutcome::NotFound);
    QCOMPARE(db.file(), before);
}

// Two records with the same keywords: each action reaches only its own record.
void TestRecordEdit::equal_keywords_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("which");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QStringList>("expected");
    const QStringList apart{"~^~^~^~same", "first",  "", "~^~^~^~other", "o", "",
                            "~^~^~^~same", "second", ""};
    const QStringList neighbours{"~^~^~^~same",  "first", "", "~^~^~^~same", "second", "",
                                 "~^~^~^~other", "o"};
    QTest::addRow("apart, save first")
        << apart << 0 << true
        << QStringList{"~^~^~^~other", "o",     "", "~^~^~^~same", "second", "",
                       "~^~^~^~same",  "edited"};
    QTest::addRow("apart, save second")
        << apart << 1 << true << QStringList{"~^~^~^~same", "first", "", "~^~^~^~other", "o", "",
                                             "~^~^~^~same", "edited"};
    QTest::addRow("apart, delete first")
        << apart << 0 << false << QStringList{"~^~^~^~other", "o", "", "~^~^~^~same", "second", ""};
    QTest::addRow("apart, delete second")
        << apart << 1 << false << QStringList{"~^~^~^~same", "first", "", "~^~^~^~other", "o", ""};
    QTest::addRow("neighbours, save first")
        << neighbours << 0 << true
        << QStringList{"~^~^~^~same", "second", "", "~^~^~^~other", "o", "",
                       "~^~^~^~same", "edited"};
    QTest::addRow("neighbours, delete first")
        << neighbours << 0 << false
        << QStringList{"~^~^~^~same", "second", "", "~^~^~^~other", "o", ""};
    QTest::addRow("neighbours, delete second")
        << neighbours << 1 << false
        << QStringList{"~^~^~^~same", "first", "", "~^~^~^~other", "o", ""};
}

void TestRecordEdit::equal_keywords() {
    QFETCH(QStringList, lines);
    QFETCH(int, which);
    QFETCH(bool, save);
    QFETCH(QStringList, expected);
    Db db(Mode::Notes, lines);
    const QList<int> rows = db.rows_of("same");
    QCOMPARE(rows.size(), 2);
    const RecordEditResult r =
        save ? db.save(rows[which], note_input("same", {"edited"})) : db.del(rows[which]);
    QCOMPARE(r.outcome, EditOutcome::Done);
    QCOMPARE(db.file(), crlf(expected));
}

void TestRecordEdit::stale_row_falls_back_to_keywords() {
    Db db(Mode::Notes, three_notes);
    const int row = db.row_of("gamma");
    // A line put in front without a rebuild: the row's line number now points
    // into alpha's body, so the record is found by its keywords instead.
    db.session.notes.apply([](LineStore& lines, DbChange& change) {
        lines.prepend("lead");
        change.removed_at = 0;
        change.appended_from = 0;
    });
    db.save(row, note_input("gamma", {"g2"}));
    QCOMPARE(db.file(), crlf({"lead", "~^~^~^~alpha", "a1", "", "~^~^~^~beta", "b1", "b2", "",
                              "~^~^~^~gamma", "g2"}));
}

void TestRecordEdit::indented_header_after_record_is_kept() {
    Db db(Mode::Notes, {"~^~^~^~alpha", "a1", "  ~^~^~^~indented", "i1", "", "~^~^~^~beta"});
    db.del(db.row_of("alpha"));
    QCOMPARE(db.file(), crlf({"  ~^~^~^~indented", "i1", "", "~^~^~^~beta", ""}));
}

void TestRecordEdit::delete_middle_record() {
    Db db(Mode::Notes, three_notes);
    const RecordEditResult r = db.del(db.row_of("beta"));
    QCOMPARE(r.outcome, EditOutcome::Done);
    QCOMPARE(db.file(), crlf({"~^~^~^~alpha", "a1", "", "~^~^~^~gamma", "g1", ""}));
    QCOMPARE(db.del(-1).outcome, EditOutcome::NotFound);
    QCOMPARE(db.del(db.session.result_rows.size()).outcome, EditOutcome::NotFound);
}

void TestRecordEdit::delete_only_record_seeds_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("seed");
    QTest::addRow("note") << Mode::Notes << "~^~^~^~only"
                          << "~^~^~^~keyword1 keyword2";
    QTest::addRow("task") << Mode::Tasks << "~^~^~^~only~-~-~-~20240401,,,0,0,0,0,0,0,22,,,,,,"
                          << "~^~^~^~keyword1 keyword2~-~-~-~20240310,,,0,0,0,0,0,0,0,,,,,,";
}

void TestRecordEdit::delete_only_record_seeds() {
    QFETCH(Mode, mode);
    QFETCH(QString, record);
    QFETCH(QString, seed);
    Db db(mode, {record, "body"});
    QCOMPARE(db.del(db.row_of("only")).outcome, EditOutcome::Done);
    QCOMPARE(db.file(), crlf({seed}));
    QCOMPARE(db.session.result_rows.size(), 1);
    QCOMPARE(db.session.result_rows[0].keys, QStringLiteral("keyword1 keyword2"));
}

void TestRecordEdit::completed_weekly_task_shows_next_date() {
    Db db(Mode::Tasks, {"~^~^~^~weekly job~-~-~-~20240304,1,,0,0,1,1,0,2,0,,,,,,", "b"});
    db.session.done_toggled = true;
    RecordEditInput in = note_input("weekly job", {"b"});
    in.panel = panel(QDate(2024, 3, 4), "0", "0", true, false, true); // a past Monday
    db.save(db.row_of("weekly job"), in);
    // The file keeps the date saved; the row already shows the next Monday.
    QCOMPARE(db.file(), crlf({"~^~^~^~weekly job~-~-~-~20240304,1,,0,0,1,1,1,3,0,,,,,,", "b"}));
    QVERIFY(!db.session.done_toggled);
    const ResultRow row = db.session.result_rows.value(db.row_of("weekly job"));
    QVERIFY2(row.options.startsWith("20240311,1,,"), qPrintable(row.options));
    QCOMPARE(row.options.split(',').value(7), QStringLiteral("0"));
}

void TestRecordEdit::done_toggled_kept_for_task_without_repetition() {
    Db db(Mode::Tasks, {"~^~^~^~plain~-~-~-~20240304,,,0,0,1,1,0,2,0,,,,,,"});
    db.session.done_toggled = true;
    RecordEditInput in = note_input("plain", {});
    in.panel = panel(QDate(2024, 3, 4), "0", "0", false, false, true);
    db.save(db.row_of("plain"), in);
    QVERIFY(db.session.done_toggled);
    QCOMPARE(db.file(), crlf({"~^~^~^~plain~-~-~-~20240304,,,0,0,1,1,1,3,0,,,,,,"}));
}

void TestRecordEdit::failed_write_keeps_change_for_next_write() {
    Db db(Mode::Notes, three_notes);
    const QByteArray before = db.file();
    QFile::setPermissions(db.session.notes.path, QFile::ReadOwner);
    const RecordEditResult r = db.add(note_input("delta", {"d1"}));
    QCOMPARE(r.outcome, EditOutcome::Done);
    QVERIFY2(r.written.error.contains(db.session.notes.path), qPrintable(r.written.error));
    QCOMPARE(db.file(), before);
    QVERIFY(db.row_of("delta") >= 0); // still there in memory and in the list

    const RecordEditResult refused_delete = db.del(db.row_of("alpha"));
    QCOMPARE(refused_delete.written.status, WriteStatus::Failed);
    QCOMPARE(db.file(), before);

    QFile::setPermissions(db.session.notes.path, QFile::ReadOwner | QFile::WriteOwner);
    const RecordEditResult saved = db.save(db.row_of("gamma"), note_input("gamma", {"g2"}));
    QVERIFY(saved.written.ok());
    QCOMPARE(db.file(),
             crlf({"~^~^~^~beta", "b1", "b2", "", "~^~^~^~delta", "d1", "", "~^~^~^~gamma", "g2"}));
}

void TestRecordEdit::unreadable_file_is_never_written_over() {
    Db db(Mode::Notes, three_notes);
    const QByteArray before = db.file();
    db.session.notes.stamp.kind = DbStamp::Kind::Unreadable;
    const RecordEditResult r = db.add(note_input("delta", {"d1"}));
    QVERIFY2(r.written.error.contains(db.session.notes.path), qPrintable(r.written.error));
    QVERIFY(db.row_of("delta") >= 0);
    QCOMPARE(db.del(db.row_of("alpha")).written.status, WriteStatus::Unreadable);
    QCOMPARE(db.file(), before);
}

void TestRecordEdit::save_over_a_record_changed_meanwhile_data() {
    const TaskPanelState opened = panel(QDate(2024, 3, 20), "2", "1");
    const QString header = save_task_header(u"t1", opened, today);
    const QString moved = save_task_header(u"t1", panel(QDate(2024, 3, 25), "2", "1"), today);
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("theirs_header");
    QTest::addColumn<QString>("theirs_body");
    QTest::addColumn<QStringList>("expected");
    QTest::addRow("their date, our body: one record")
        << header << moved << "old body" << QStringList{moved, "new body", ""};
    QTest::addRow("both changed the body: kept twice")
        << header << header << "their body"
        << QStringList{header, "new body", "", "~^~^~^~t1+" + header.mid(9), "their body", ""};
}

// Another program changed the record under the editor (a merge brought it
// in): nothing of either side is lost, as a merge of the two would keep it.
void TestRecordEdit::save_over_a_record_changed_meanwhile() {
    QFETCH(QString, header);
    QFETCH(QString, theirs_header);
    QFETCH(QString, theirs_body);
    QFETCH(QStringList, expected);
    const QString t0 = "~^~^~^~t0~-~-~-~20240320,,,2,1,0,0,0,0,10,,,,,,";
    Db db(Mode::Tasks, {t0, "", header, "old body"});
    const RecordOnShow opened = record_on_show_of_row(db.session, db.row_of("t1"));
    QCOMPARE(opened.body, QStringList{"old body"});
    db.session.current_database().apply([&](LineStore& lines, DbChange& change) {
        lines.replace(2, theirs_header);
        lines.replace(3, theirs_body);
        change.replaced = {2, 3};
    });
    RecordEditInput in = note_input("t1", {"new body"});
    in.panel = panel(QDate(2024, 3, 20), "2", "1");
    const RecordEditResult r = save_record_in_db(db.session, opened, in);
    QCOMPARE(r.outcome, EditOutcome::Done);
    QVERIFY2(r.message.contains("\"t1\""), qPrintable(r.message));
    QVERIFY(r.written.ok());
    QCOMPARE(db.file(), crlf(QStringList{t0, ""} + expected).chopped(2));
}

QTEST_APPLESS_MAIN(TestRecordEdit)
#include "tst_record_edit.moc"
