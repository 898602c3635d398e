#include "../common/test_window.h"
#include "app/instance_message.h"
#include "widget_by_name.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <cstdio>

// The record on show is the record the user opened, whatever another program
// did to the file under the window meanwhile: a save or a delete acts on it
// and on nothing else, and an edit is never dropped without a word.

namespace {

const QDate today(2024, 3, 10);

const QStringList three_notes{"~^~^~^~alpha", "a1", "", "~^~^~^~beta", "b1", "",
                              "~^~^~^~gamma", "g1"};
const QStringList equal_keys{"~^~^~^~dup", "d first",      "",  "~^~^~^~dup", "d second",
                             "",           "~^~^~^~gamma", "g1"};

// As sync tools write: a new file renamed over the old one.
void replace_file(const QString& path, const QByteArray& bytes) {
    write_bytes(path + ".part", bytes);
    QCOMPARE(std::rename(qPrintable(path + ".part"), qPrintable(path)), 0);
}

// Opens the `which`-th record (in file order) with `keys`.
void open(TestWindow& win, const QString& keys, int which) {
    const QList<int> rows = win.rows_of(keys);
    QVERIFY(which < rows.size());
    win.w->open_row(rows[which]);
}

// A note captured from a shell while the window runs: the window merges the
// file under its editor to add it.
void capture_through_window(TestWindow& win) {
    const InstanceReply reply =
        win.w->answer_instance_request({instance_command::add_note, "captured", "c1"});
    QCOMPARE(reply.exit_code, 0);
}

int count_of(const QByteArray& bytes, const QByteArray& part) {
    return int(bytes.count(part));
}

} // namespace

class TestRecordIdentity : public QObject {
    Q_OBJECT
  private slots:
    void unsaved_edit_survives_a_merge_under_it_data();
    void unsaved_edit_survives_a_merge_under_it();
    void delete_acts_on_the_record_as_opened_data();
    void delete_acts_on_the_record_as_opened();
    void record_on_show_is_followed_through_a_reload_data();
    void record_on_show_is_followed_through_a_reload();
    void long_keywords_are_kept_whole_data();
    void long_keywords_are_kept_whole();
};

void TestRecordIdentity::unsaved_edit_survives_a_merge_under_it_data() {
    QTest::addColumn<QStringList>("notes");
    QTest::addColumn<int>("which");
    QTest::addColumn<QStringList>("theirs");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    QTest::addColumn<bool>("told");
    QTest::addRow("deleted elsewhere: the save adds it back")
        << three_notes << 0 << QStringList{"~^~^~^~alpha", "a1", "", "~^~^~^~gamma", "g1"}
        << QStringList{"~^~^~^~beta\r\nmine\r\n", "~^~^~^~gamma\r\ng1"} << QStringList{"b1"}
        << true;
    QTest::addRow("changed elsewhere: both kept")
        << three_notes << 0 << QStringList{"~^~^~^~alpha", "a1", "", "~^~^~^~beta", "b theirs", "",
                                           "~^~^~^~gamma", "g1"}
        << QStringList{"~^~^~^~beta\r\nmine\r\n", "~^~^~^~beta+\r\nb theirs\r\n"}
        << QStringList{"b1"} << true;
    QTest::addRow("equal keywords, a record inserted above")
        << equal_keys << 1
        << QStringList{"~^~^~^~inserted", "i1",       "", "~^~^~^~dup",   "d first", "",
                       "~^~^~^~dup",      "d second", "", "~^~^~^~gamma", "g1"}
        << QStringList{"~^~^~^~dup\r\nd first\r\n", "~^~^~^~dup\r\nmine\r\n", "~^~^~^~inserted"}
        << QStringList{"d second"} << false;
}

// Open, type without saving, another program changes the file, a capture
// merges it under the window, Save.
void TestRecordIdentity::unsaved_edit_survives_a_merge_under_it() {
    QFETCH(QStringList, notes);
    QFETCH(int, which);
    QFETCH(QStringList, theirs);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    QFETCH(bool, told);
    TestWindow win(notes, {}, Mode::Notes, today);
    const QString keys = notes[0].mid(7) == "dup" ? "dup" : "beta";
    open(win, keys, which);
    widget<QTextEdit>(*win.w, "body_edit")->setPlainText("mine");
    QVERIFY(win.modified());
    replace_file(win.w.session().notes.path, crlf(theirs));
    capture_through_window(win);
    QCOMPARE(widget<QTextEdit>(*win.w, "body_edit")->toPlainText(), QStringLiteral("mine"));
    widget<QToolButton>(*win.w, "save_button")->click();
    const QByteArray file = win.notes();
    for (const QString& part : present)
        QVERIFY2(file.contains(part.toUtf8()), file.constData());
    for (const QString& part : absent)
        QVERIFY2(!file.contains(part.toUtf8()), file.constData());
    QVERIFY2(file.contains("~^~^~^~captured\r\nc1"), file.constData());
    QCOMPARE(count_of(file, "mine"), 1);
    QVERIFY(!win.modified());
    // The saved record is on show again, not another one with its keywords.
    QCOMPARE(widget<QLineEdit>(*win.w, "keywords_edit")->text(), keys);
    QCOMPARE(widget<QTextEdit>(*win.w, "body_edit")->toPlainText(), QStringLiteral("mine"));
    QCOMPARE(!win.dialogs.shown.isEmpty(), told);
    if (told)
        QVERIFY2(win.dialogs.shown.constLast().contains(keys),
                 qPrintable(win.dialogs.shown.join('|')));
}

void TestRecordIdentity::delete_acts_on_the_record_as_opened_data() {
    QTest::addColumn<QStringList>("theirs");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<bool>("told");
    QTest::addRow("deleted elsewhere")
        << QStringList{"~^~^~^~alpha", "a1", "", "~^~^~^~gamma", "g1"}
        << QStringList{"~^~^~^~alpha\r\na1", "~^~^~^~gamma\r\ng1"} << true;
    // Deleted here, changed there: it stays, changed.
    QTest::addRow("changed elsewhere")
        << QStringList{"~^~^~^~alpha", "a1", "", "~^~^~^~beta", "b theirs", "",
                       "~^~^~^~gamma", "g1"}
        << QStringList{"~^~^~^~beta\r\nb theirs", "~^~^~^~gamma\r\ng1"} << true;
}

void TestRecordIdentity::delete_acts_on_the_record_as_opened() {
    QFETCH(QStringList, theirs);
    QFETCH(QStringList, present);
    QFETCH(bool, told);
    TestWindow win(three_notes, {}, Mode::Notes, today);
    open(win, "beta", 0);
    widget<QTextEdit>(*win.w, "body_edit")->setPlainText("mine"); // the rows stay as they were
    replace_file(win.w.session().notes.path, crlf(theirs));
    capture_through_window(win);
    win.dialogs.answers = {Dialogs::Answer::Yes};
    widget<QToolButton>(*win.w, "delete_button")->click();
    const QByteArray file = win.notes();
    for (const QString& part : present)
        QVERIFY2(file.contains(part.toUtf8()), file.constData());
    QVERIFY2(file.contains("~^~^~^~captured\r\nc1"), file.constData());
    QVERIFY2(!file.contains("b1"), file.constData());
    QCOMPARE(win.dialogs.shown.size(), told ? 2 : 1);
    if (told)
        QVERIFY2(win.dialogs.shown[1].contains("beta"), qPrintable(win.dialogs.shown.join('|')));
}

// Without an edit the list follows the file at once; the record on show
// stays the one opened, though another with its keywords now stands where
// it stood, and Delete then takes that one and no other.
void TestRecordIdentity::record_on_show_is_followed_through_a_reload_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("other");
    QTest::addRow("first of two") << 0 << "d first"
                                  << "d second";
    QTest::addRow("second of two") << 1 << "d second"
                                   << "d first";
}

void TestRecordIdentity::record_on_show_is_followed_through_a_reload() {
    QFETCH(int, which);
    QFETCH(QString, body);
    QFETCH(QString, other);
    TestWindow win(equal_keys, {}, Mode::Notes, today);
    open(win, "dup", which);
    QCOMPARE(widget<QTextEdit>(*win.w, "body_edit")->toPlainText(), body);
    replace_file(win.w.session().notes.path,
                 crlf(QStringList{"~^~^~^~inserted", "i1", ""} + equal_keys));
    QTRY_COMPARE(win.rows_of("inserted").size(), 1);
    QCOMPARE(widget<QLineEdit>(*win.w, "keywords_edit")->text(), QStringLiteral("dup"));
    QCOMPARE(widget<QTextEdit>(*win.w, "body_edit")->toPlainText(), body);
    QVERIFY(!win.modified());
    win.dialogs.answers = {Dialogs::Answer::Yes};
    widget<QToolButton>(*win.w, "delete_button")->click();
    const QByteArray file = win.notes();
    QVERIFY2(file.contains("~^~^~^~dup\r\n" + other.toUtf8()), file.constData());
    QVERIFY2(!file.contains(body.toUtf8()), file.constData());
    QVERIFY2(file.contains("~^~^~^~inserted\r\ni1"), file.constData());
}

void TestRecordIdentity::long_keywords_are_kept_whole_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("options");
    QTest::addRow("note") << Mode::Notes << QString();
    QTest::addRow("task") << Mode::Tasks
                          << QStringLiteral("~-~-~-~20240320,,,2,1,0,0,0,0,10,,,,,,");
}

// Keywords longer than the index reads, held by a record already: the field
// holds them whole, and a save of the body leaves the header line as it was.
void TestRecordIdentity::long_keywords_are_kept_whole() {
    QFETCH(Mode, mode);
    QFETCH(QString, options);
    QString keys;
    for (int i = 0; keys.size() < 1100; ++i)
        keys += QStringLiteral("word%1 ").arg(i, 4, 10, QChar('0'));
    keys = keys.left(1100);
    QVERIFY(!keys.endsWith(' '));
    const QString header = "~^~^~^~" + keys + options;
    const QStringList records{header, "old body", "", "~^~^~^~short" + options, "s"};
    TestWindow win(mode == Mode::Notes ? records : QStringList{},
                   mode == Mode::Tasks ? records : QStringList{}, mode, today);
    const int row = int(win.row_keys().indexOf(QRegularExpression("word0000.*")));
    QVERIFY(row >= 0);
    win.w->open_row(row);
    QCOMPARE(widget<QLineEdit>(*win.w, "keywords_edit")->text().size(), 1100);
    QCOMPARE(widget<QLineEdit>(*win.w, "keywords_edit")->text(), keys);
    widget<QTextEdit>(*win.w, "body_edit")->setPlainText("new body");
    widget<QToolButton>(*win.w, "save_button")->click();
    QVERIFY2(win.dialogs.shown.isEmpty(), qPrintable(win.dialogs.shown.join('|')));
    const QByteArray file = mode == Mode::Notes ? win.notes() : win.tasks();
    QVERIFY2(file.contains(("\r\n" + header + "\r\nnew body\r\n").toUtf8()), file.constData());
    QVERIFY2(!file.contains("old body"), file.constData());
    QCOMPARE(widget<QLineEdit>(*win.w, "keywords_edit")->text(), keys);
}

QTEST_MAIN(TestRecordIdentity)
#include "tst_record_identity.moc"
