/*
 * Checks the text of the HTML made from lists of records, and the step that picks those records
 * out of a database's lines. Each row of html_data gives records, pieces of HTML that must appear
 * and pieces that must not; html() builds the document once per row with a fixed title and day.
 * The last test goes from stored lines and a result row to a ListedRecord, the type that the HTML
 * is made from.
 */
#include "app/record_document.h"

#include <QTest>

// The records as one HTML document: what the HTML export writes and the
// printer and the PDF lay out.
class TestRecordDocument : public QObject {
    Q_OBJECT
  private slots:
    void html_data();
    void html();
    void listed_tasks_keep_their_options();
};

namespace {

// Fixed, so that the task rows can count on the same number of days whenever the test runs.
const QDate today(2020, 3, 5);

// Links find the record whose keywords are their words, as a stand-in for
// the rating.
int by_keys(const QList<ListedRecord>& records, const RecordLink& link) {
    // The place in the list is also the number in the heading's id: a link that finds record 1
    // leads to #record-1. The -1 means that no record fits, and the link stays plain text.
    for (int i = 0; i < records.size(); ++i)
        if (records[i].keys == link.words)
            return i;
    return -1;
}

} // namespace

using Records = QList<ListedRecord>;
Q_DECLARE_METATYPE(Records)

void TestRecordDocument::html_data() {
    QTest::addColumn<Records>("records");
    QTest::addColumn<Mode>("task_mode");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    QTest::addRow("keywords heading, body lines")
        << Records{{"garden", {}, {"roses", "", "tulips"}}} << Mode::Notes
        << QStringList{"<h2 id=\"record-0\">garden</h2>",
                       "<div class=\"body\">roses<br><br>tulips</div>"}
        << QStringList{"class=\"task\""};
    // The texts are typed as a user may type them; the tags must not survive in a heading or in a
    // body.
    QTest::addRow("every text escaped")
        << Records{{"<b>a & \"b\"</b>", {}, {"<script>alert(1)</script> x&y"}}} << Mode::Notes
        << QStringList{"&lt;b&gt;a &amp; &quot;b&quot;&lt;/b&gt;",
                       "&lt;script&gt;alert(1)&lt;/script&gt; x&amp;y"}
        << QStringList{"<script>", "<b>"};
    QTest::addRow("title escaped")
        << Records{} << Mode::Notes << QStringList{"<title>a&lt;b.hvdn</title>"}
        << QStringList{"<h2"};
    QTest::addRow("web address live")
        << Records{{"links", {}, {"see www.example.org, or https://x.org/a?b=1&c=2"}}}
        << Mode::Notes
        << QStringList{"<a href=\"http://www.example.org\">www.example.org,</a>",
                       "<a href=\"https://x.org/a?b=1&amp;c=2\">https://x.org/a?b=1&amp;c=2</a>"}
        << QStringList{};
    QTest::addRow("record link to a listed record")
        << Records{{"garden", {}, {"see [[roses]] too"}}, {"roses", {}, {}}} << Mode::Notes
        << QStringList{"see <a href=\"#record-1\">[[roses]]</a> too", "<h2 id=\"record-1\">"}
        << QStringList{};
    QTest::addRow("record link to nothing stays text")
        << Records{{"garden", {}, {"see [[weeds]]"}}} << Mode::Notes << QStringList{"see [[weeds]]"}
        << QStringList{"href=\"#"};
    // The words are compared as typed, a<b with a<b, and escaped when written. Escaped before the
    // search, they would find nothing.
    QTest::addRow("record link words escaped")
        << Records{{"a<b", {}, {"[[a<b]]"}}} << Mode::Notes
        << QStringList{"<a href=\"#record-0\">[[a&lt;b]]</a>"} << QStringList{"[[a<b]]"};
    // Due on 10 March, five days after the fixed day, so nothing may be called overdue.
    QTest::addRow("task date and status in words")
        << Records{{"tax", "20200310,,,10,2,1,0,0,1,5,,,,,,", {"forms"}}} << Mode::Tasks
        << QStringList{"<p class=\"task\">Complete by 2020-03-10. Yellow task: time to begin "
                       "work.</p>"}
        << QStringList{"overdue"};
    // Due on 2 March and seen on 5 March: 3 days overdue.
    QTest::addRow("late task says how late")
        << Records{{"rent", "20200302,,,0,0,1,1,0,2,0,,,,,,", {}}} << Mode::Tasks
        << QStringList{"Complete by 2020-03-02. Red task: needs attention. 3 days overdue."}
        << QStringList{};
    // Its day passed two days ago, but a completed task is not called overdue.
    QTest::addRow("completed task")
        << Records{{"flights", "20200303,,,10,2,1,1,1,3,0,,,,,,", {}}} << Mode::Tasks
        << QStringList{"Complete by 2020-03-03. Green task: completed."} << QStringList{"overdue"};
}

void TestRecordDocument::html() {
    QFETCH(Records, records);
    QFETCH(Mode, task_mode);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    const QString html =
        records_html(records, task_mode, QStringLiteral("a<b.hvdn"), today,
                     [&](const RecordLink& link) { return by_keys(records, link); });
    QVERIFY(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
    QVERIFY(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    for (const QString& text : present)
        QVERIFY2(html.contains(text), qPrintable(text + QStringLiteral(" not in ") + html));
    for (const QString& text : absent)
        QVERIFY2(!html.contains(text), qPrintable(text + QStringLiteral(" in ") + html));
}

void TestRecordDocument::listed_tasks_keep_their_options() {
    // Two tasks are stored and one is asked for. Its options come back without the keywords and
    // the ~-~-~-~ between them, and its body ends where the next record starts.
    const LineStore db(QStringList{"~^~^~^~pay rent~-~-~-~20200306,,,10,2,1,1,0,2,1,,,,,,",
                                   "landlord",
                                   "~^~^~^~water plants~-~-~-~20200401,,,0,0,0,0,0,0,27,,,,,,"});
    const QList<ListedRecord> records =
        listed_records(db, Mode::Tasks, QStringLiteral("rent"),
                       ResultRows(QList<ResultRow>{make_result_row("pay rent", "1", "", 0)}));
    QCOMPARE(records.size(), 1);
    QCOMPARE(records[0].keys, QStringLiteral("pay rent"));
    QCOMPARE(records[0].options, QStringLiteral("20200306,,,10,2,1,1,0,2,1,,,,,,"));
    QCOMPARE(records[0].body, QStringList{"landlord"});
}

QTEST_APPLESS_MAIN(TestRecordDocument)
#include "tst_record_document.moc"
