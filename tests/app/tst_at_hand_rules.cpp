/*
 * Checks the free functions that pick due reminders, word the notifications, frame messages for a
 * socket, name that socket and write the autostart entry. The reminder tests build task headers as
 * text and use fixed days, so the clock has no say, and they feed the colours remembered by one
 * pass into the next. Where a slot has a partner ending in _data, Qt Test runs it once per row,
 * and QFETCH finds the values by column name.
 */
#include "app/autostart.h"
#include "app/instance_message.h"
#include "app/reminders.h"

#include <QTemporaryDir>
#include <QtTest>

// The rules behind the tray, the reminders, the hand-over between two starts
// and the autostart entry, without a window.
class TestAtHandRules : public QObject {
    Q_OBJECT
  private slots:
    void reminder_pass_data();
    void reminder_pass();
    void a_task_turning_red_at_midnight_is_told_again();
    void counts_and_remembered_text();
    void many_reminders_end_in_one_summary();
    void frames_round_trip_whole_or_in_pieces();
    void frames_that_are_not_ours_are_refused_data();
    void frames_that_are_not_ours_are_refused();
    void socket_path_per_data_folder();
    void exec_arguments_data();
    void exec_arguments();
    void autostart_entry_written_and_removed();
};

namespace {

const QDate today(2026, 3, 10);

// The later arg calls fill the lowest marker left, so keywords holding a percent sign and a digit
// would be altered by them: keep such text out of keys.
QString task(const QString& keys, const QString& due, int yellow, int red, bool done = false) {
    return QStringLiteral("~^~^~^~%1~-~-~-~%2,,,%3,%4,0,0,%5,0,0,,,,,,")
        .arg(keys, due)
        .arg(yellow)
        .arg(red)
        .arg(done ? 1 : 0);
}

// Red today: due in two days, red two days before.
const QString rent = task(QStringLiteral("pay rent"), QStringLiteral("20260312"), 5, 2);
// Yellow today: due on the 20th, yellow from the 5th, red from the 17th.
const QString passport = task(QStringLiteral("renew passport"), QStringLiteral("20260320"), 15, 3);
// White on the 10th: due on 1 April with 3 days of yellow, it turns yellow only on 29 March.
const QString white = task(QStringLiteral("pay rent"), QStringLiteral("20260401"), 3, 1);
// Nine days overdue, so red by its date, but the done flag keeps it from being told or counted.
const QString done_red = task(QStringLiteral("file taxes"), QStringLiteral("20260301"), 5, 2, true);

// Joins keywords and status number, as in "pay rent:2"; the rows below count on 1 being yellow and
// 2 red.
QStringList told(const QList<TaskReminder>& due) {
    QStringList out;
    for (const TaskReminder& r : due)
        out << QStringLiteral("%1:%2").arg(r.keys).arg(int(r.status));
    return out;
}

} // namespace

void TestAtHandRules::reminder_pass_data() {
    QTest::addColumn<QStringList>("tasks");
    QTest::addColumn<QString>("reminded");
    QTest::addColumn<QStringList>("expected_told");
    QTest::addColumn<QString>("expected_remembered");
    // The plain line between the two headers must be passed over without a reminder.
    const QStringList both{rent, QStringLiteral("body"), passport};
    QTest::addRow("first pass tells red and yellow in file order")
        << both << "" << QStringList{"pay rent:2", "renew passport:1"}
        << R"("2pay rent","1renew passport")";
    QTest::addRow("told once per colour") << both << R"("2pay rent","1renew passport")"
                                          << QStringList{} << R"("2pay rent","1renew passport")";
    // The remembered 1 differs from today's 2, so the task is told again and its entry is
    // replaced, not doubled.
    QTest::addRow("yellow told before, red now")
        << QStringList{rent} << R"("1pay rent")" << QStringList{"pay rent:2"} << R"("2pay rent")";
    QTest::addRow("white again is forgotten")
        << QStringList{white} << R"("2pay rent")" << QStringList{} << "";
    QTest::addRow("completed tasks are never told")
        << QStringList{done_red} << "" << QStringList{} << "";
    QTest::addRow("twin keywords told once")
        << QStringList{rent, rent} << "" << QStringList{"pay rent:2"} << R"("2pay rent")";
    // Done, weekly on Mondays, its Monday gone: it comes back for the 16th.
    QTest::addRow("a done weekly task comes back and is told")
        << QStringList{"~^~^~^~gym~-~-~-~20260302,1,,10,2,1,1,1,3,0,,,,,,"} << ""
        << QStringList{"gym:1"} << "1gym";
    // The second header has too few fields after its separator; it yields no reminder and must not
    // stop the pass before it reaches rent.
    QTest::addRow("notes and odd headers are skipped")
        << QStringList{"~^~^~^~a note", "~^~^~^~bad~-~-~-~1,2", rent} << ""
        << QStringList{"pay rent:2"} << R"("2pay rent")";
}

void TestAtHandRules::reminder_pass() {
    QFETCH(QStringList, tasks);
    QFETCH(QString, reminded);
    QFETCH(QStringList, expected_told);
    QFETCH(QString, expected_remembered);
    // The leading :: picks the free function; inside the class the bare name would mean this slot.
    const ReminderPass pass = ::reminder_pass(tasks, today, reminded_from_text(reminded));
    QCOMPARE(told(pass.due), expected_told);
    QCOMPARE(reminded_to_text(pass.remembered), expected_remembered);
}

// The stored status says white; the day decides, as at midnight.
void TestAtHandRules::a_task_turning_red_at_midnight_is_told_again() {
    // Due on the 15th with 6 yellow and 4 red days: yellow from the 9th, red from the 11th. The
    // two dates below therefore fall on either side of the change.
    const QStringList tasks{task(QStringLiteral("dentist"), QStringLiteral("20260315"), 6, 4)};
    const ReminderPass monday = ::reminder_pass(tasks, QDate(2026, 3, 10), {});
    QCOMPARE(told(monday.due), QStringList{"dentist:1"});
    const ReminderPass same_day = ::reminder_pass(tasks, QDate(2026, 3, 10), monday.remembered);
    QVERIFY(same_day.due.isEmpty());
    // This pass starts from the memory of the first one, which still says yellow; red differs from
    // it, so the task is due again.
    const ReminderPass tuesday = ::reminder_pass(tasks, QDate(2026, 3, 11), monday.remembered);
    QCOMPARE(told(tuesday.due), QStringList{"dentist:2"});
    QCOMPARE(tuesday.due[0].due, QStringLiteral("2026-03-15"));
    QCOMPARE(tuesday.due[0].days_left, 4);
}

void TestAtHandRules::counts_and_remembered_text() {
    // Two of the four tasks count: done_red is completed and white has no colour yet.
    const ColourCounts counts = count_task_colours({rent, passport, done_red, white}, today);
    QCOMPARE(counts.red, 1);
    QCOMPARE(counts.yellow, 1);
    QCOMPARE(colour_counts_text(counts), "Halvedon: 1 red and 1 yellow tasks today");
    QCOMPARE(colour_counts_text({}), "Halvedon: no red or yellow tasks today");
    // Keywords with commas, quotes and blanks come back whole; junk is dropped.
    const RemindedColours odd{{QStringLiteral("a, \"b\" c"), Status::Red},
                              {QStringLiteral("x"), Status::Yellow}};
    QCOMPARE(reminded_from_text(reminded_to_text(odd)), odd);
    // 9 stands for no colour and the lone 1 has no keywords, so only 2ok survives. Entries parted
    // by blanks instead of commas are read too.
    QCOMPARE(reminded_from_text(u"9zz 1 2ok"), (RemindedColours{{"ok", Status::Red}}));
}

void TestAtHandRules::many_reminders_end_in_one_summary() {
    QList<TaskReminder> due;
    for (int i = 0; i < 7; ++i)
        due.append(
            {QStringLiteral("task %1").arg(i), Status::Red, QStringLiteral("2026-03-10"), 0});
    // With room for five, four tasks get a text of their own and the fifth text gathers the other
    // 7 - 4 = 3.
    const QList<NotificationText> texts = notification_texts(due, 5);
    QCOMPARE(texts.size(), 5);
    QCOMPARE(texts[0].summary, "Task turned red: task 0");
    QCOMPARE(texts[0].body, "Red task: needs attention. Due 2026-03-10, today or past.");
    QCOMPARE(texts[0].keys, "task 0");
    QCOMPARE(texts[4].summary, "3 more tasks turned yellow or red");
    QCOMPARE(texts[4].body, "task 4\ntask 5\ntask 6");
    // A summary stands for several tasks, so it carries the keywords of none.
    QVERIFY(texts[4].keys.isEmpty());
    QCOMPARE(notification_texts(due.mid(0, 5), 5).size(), 5);
}

void TestAtHandRules::frames_round_trip_whole_or_in_pieces() {
    const QStringList request{QStringLiteral("add-note"), QStringLiteral("Ключ, \"quoted\""),
                              QString(), QStringLiteral("line 1\r\nline 2\n")};
    const QStringList reply{QStringLiteral("0"), QStringLiteral("out"), QStringLiteral("err")};
    const QByteArray bytes = encode_frame(request) + encode_frame(reply);
    // Byte by byte, as a socket may deliver them.
    QByteArray buffer;
    QList<QStringList> got;
    for (char c : bytes) {
        buffer.append(c);
        // take_frame cuts a complete frame off the front of the buffer and leaves a partial one
        // there to grow. Even a single first byte must not count as Bad, or a slow sender would be
        // refused.
        const FrameRead read = take_frame(buffer);
        QVERIFY(read.status != FrameStatus::Bad);
        if (read.status == FrameStatus::Complete)
            got << read.message;
    }
    QCOMPARE(got, (QList<QStringList>{request, reply}));
    QVERIFY(buffer.isEmpty());
    QCOMPARE(reply_from_message(reply)->out, "out");
    // With "x" where the good reply has "0", no reply comes back.
    QVERIFY(!reply_from_message({"x", "", ""}));
}

void TestAtHandRules::frames_that_are_not_ours_are_refused_data() {
    QTest::addColumn<QByteArray>("bytes");
    QByteArray longer = encode_frame({"a"});
    // Byte 7 is the lowest byte of the big-endian length that follows the four letters. Raising it
    // by 4 and appending four bytes makes the length true again, so only the list inside, which
    // ends 4 bytes early, gives the frame away.
    longer[7] = char(longer[7] + 4); // claims more than it carries, then more follows
    longer += QByteArray(4, '\xff');
    QTest::addRow("another program's bytes") << QByteArray("GET / HTTP/1.0\r\n");
    // The header alone claims 2147483647 bytes, so it must be refused at once rather than waited
    // for.
    QTest::addRow("a frame too large") << QByteArray("HVD1\x7f\xff\xff\xff", 8);
    // The size is passed because a plain C string would end at the first zero byte, right after
    // HVD1.
    QTest::addRow("a body that is no list") << QByteArray("HVD1\0\0\0\x02zz", 10);
    QTest::addRow("a list with bytes after it") << longer;
}

void TestAtHandRules::frames_that_are_not_ours_are_refused() {
    QFETCH(QByteArray, bytes);
    QByteArray buffer = bytes;
    QCOMPARE(take_frame(buffer).status, FrameStatus::Bad);
}

void TestAtHandRules::socket_path_per_data_folder() {
    // A trailing slash and a ".." must not change the name, or two starts on one folder would miss
    // each other.
    const QString a = instance_socket_path("/run/user/1000", "/home/u/notes/");
    QCOMPARE(a, instance_socket_path("/run/user/1000", "/home/u/notes"));
    QCOMPARE(a, instance_socket_path("/run/user/1000", "/home/u/x/../notes"));
    QVERIFY(a != instance_socket_path("/run/user/1000", "/home/u/other"));
    QVERIFY(a.startsWith("/run/user/1000/halvedon-"));
    QVERIFY(a.toUtf8().size() < 100); // fits a socket address
}

void TestAtHandRules::exec_arguments_data() {
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("in_file");
    QTest::addRow("plain") << "/usr/bin/halvedon"
                           << "/usr/bin/halvedon";
    QTest::addRow("blank") << "/home/a b/notes"
                           << R"("/home/a b/notes")";
    // Two layers of escaping: quoting puts a backslash before the quote and the dollar sign, then
    // the rule for string values in desktop files doubles each backslash.
    QTest::addRow("quote and dollar") << R"(/x/a"$b)"
                                      << R"("/x/a\\"\\$b")";
    // One backslash becomes two by quoting and four in the file.
    QTest::addRow("backslash") << R"(/x/a\b)"
                               << R"("/x/a\\\\b")";
    // A single percent sign would begin a field code in Exec; it calls for doubling but not for
    // quotes.
    QTest::addRow("percent") << "/x/100%"
                             << "/x/100%%";
    // Without the quotes an empty argument would vanish from the command line.
    QTest::addRow("empty") << ""
                           << R"("")";
}

void TestAtHandRules::exec_arguments() {
    QFETCH(QString, argument);
    QFETCH(QString, in_file);
    QCOMPARE(desktop_exec_argument(argument), in_file);
}

void TestAtHandRules::autostart_entry_written_and_removed() {
    QTemporaryDir dir;
    // Neither config nor autostart exists yet, so set_autostart has to make the folders. An empty
    // string as its result means success.
    const QString path = dir.filePath("config/autostart/halvedon.desktop");
    QCOMPARE(set_autostart(path, true, "/opt/hv/halvedon", {"--data-dir", "/home/u/my notes/"}),
             QString());
    QFile entry(path);
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QByteArray text = entry.readAll();
    QVERIFY2(text.contains("\nExec=/opt/hv/halvedon --data-dir \"/home/u/my notes/\"\n"), text);
    QVERIFY(text.startsWith("[Desktop Entry]\nType=Application\n"));
    QCOMPARE(set_autostart(path, false, {}, {}), QString());
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(set_autostart(path, false, {}, {}), QString()); // already gone
}

// Runs on a core application, so no display is needed. The moc include has to follow because a
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestAtHandRules)
#include "tst_at_hand_rules.moc"
