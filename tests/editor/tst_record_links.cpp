/*
 * Checks how links in double brackets are found in a line, looked up by column and resolved to the
 * mode they point into. record_links does the parsing and returns the start, length, trimmed words
 * and collection of each link. The other two tests build on the same syntax: record_link_at picks
 * the link covering a column, and link_target_mode combines a link's collection with the mode of
 * the body it stands in.
 */
#include "editor/record_links.h"

#include <QTest>

// Reading "[[keywords]]" links between records out of a body line.
class TestRecordLinks : public QObject {
    Q_OBJECT
  private slots:
    void links_in_line_data();
    void links_in_line();
    void link_under_column();
    void target_mode_data();
    void target_mode();
};

using Links = QList<RecordLink>;
Q_DECLARE_METATYPE(Links)

namespace {

// start and length cover the brackets as well, while words holds only the trimmed text without any
// prefix.
RecordLink link(qsizetype start, qsizetype length, const QString& words,
                LinkCollection collection = LinkCollection::Same) {
    return {start, length, words, collection};
}

} // namespace

void TestRecordLinks::links_in_line_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<Links>("links");
    QTest::addRow("plain text") << "no links here" << Links{};
    QTest::addRow("one link") << "see [[garden]] now" << Links{link(4, 10, "garden")};
    QTest::addRow("whole line") << "[[garden, roses]]" << Links{link(0, 17, "garden, roses")};
    QTest::addRow("words trimmed") << "[[  garden  ]]" << Links{link(0, 14, "garden")};
    QTest::addRow("two links") << "[[a]] and [[b c]]" << Links{link(0, 5, "a"), link(10, 7, "b c")};
    QTest::addRow("task prefix") << "[[task: pay rent]]"
                                 << Links{link(0, 18, "pay rent", LinkCollection::Tasks)};
    QTest::addRow("note prefix, any case")
        << "[[Note:roses]]" << Links{link(0, 14, "roses", LinkCollection::Notes)};
    QTest::addRow("prefix not at the start")
        << "[[my task: x]]" << Links{link(0, 14, "my task: x")};
    // Nothing is left once the prefix is taken off, so this counts as an empty link and is
    // dropped.
    QTest::addRow("prefix alone") << "[[task:]]" << Links{};
    QTest::addRow("empty") << "[[]]" << Links{};
    QTest::addRow("blank") << "[[   ]]" << Links{};
    QTest::addRow("not closed") << "[[garden" << Links{};
    QTest::addRow("single bracket close") << "[[garden] x" << Links{};
    QTest::addRow("single brackets") << "[garden]" << Links{};
    // The innermost pair of opening brackets counts, so the link starts at 1 and the outer
    // brackets stay plain text.
    QTest::addRow("three brackets") << "[[[garden]]]" << Links{link(1, 10, "garden")};
    QTest::addRow("opened again inside") << "[[a [[b]]" << Links{link(4, 5, "b")};
    // A single closing bracket inside breaks the link, even though a proper "]]" follows later.
    QTest::addRow("bracket inside") << "[[a]b]]" << Links{};
    QTest::addRow("after a broken one") << "[[a] [[b]]" << Links{link(5, 5, "b")};
    // Offsets count QString units, not bytes: the arrow is one unit, and ten units of words plus
    // four brackets make 14.
    QTest::addRow("non-ASCII words") << "→[[ёлка, Café]]" << Links{link(1, 14, "ёлка, Café")};
    QTest::addRow("web address inside") << "[[http://x.org]]" << Links{link(0, 16, "http://x.org")};
}

void TestRecordLinks::links_in_line() {
    QFETCH(QString, line);
    QFETCH(Links, links);
    QCOMPARE(record_links(line), links);
}

void TestRecordLinks::link_under_column() {
    const QString line = QStringLiteral("x [[ab]] y");
    QVERIFY(!record_link_at(line, 1));
    // The link spans columns 2 to 7, brackets included. value_or turns a missing link into a
    // failed comparison instead of a read from an empty optional.
    QCOMPARE(record_link_at(line, 2).value_or(RecordLink{}).words, QStringLiteral("ab"));
    QCOMPARE(record_link_at(line, 7).value_or(RecordLink{}).words, QStringLiteral("ab"));
    QVERIFY(!record_link_at(line, 8));
    QVERIFY(!record_link_at(line, -1));
    QVERIFY(!record_link_at(line, 100));
}

void TestRecordLinks::target_mode_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<Mode>("body_mode");
    QTest::addColumn<Mode>("target");
    // Without a prefix the target is the body's own mode; a prefix decides it whatever the body
    // is.
    QTest::addRow("note to note") << "[[a]]" << Mode::Notes << Mode::Notes;
    QTest::addRow("task to task") << "[[a]]" << Mode::Tasks << Mode::Tasks;
    QTest::addRow("note to task") << "[[task: a]]" << Mode::Notes << Mode::Tasks;
    QTest::addRow("task to note") << "[[note: a]]" << Mode::Tasks << Mode::Notes;
    QTest::addRow("task naming tasks") << "[[task: a]]" << Mode::Tasks << Mode::Tasks;
}

void TestRecordLinks::target_mode() {
    QFETCH(QString, line);
    QFETCH(Mode, body_mode);
    QFETCH(Mode, target);
    const Links links = record_links(line);
    // A failed QCOMPARE leaves the function, so links[0] below is reached only when it exists.
    QCOMPARE(links.size(), 1);
    QCOMPARE(link_target_mode(links[0], body_mode), target);
}

QTEST_APPLESS_MAIN(TestRecordLinks)
#include "tst_record_links.moc"
