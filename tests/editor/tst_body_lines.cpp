/*
 * Checks lines_to_store(), which works out a record's lines at a save from the lines it was opened
 * with and the lines the editor now shows. The editor breaks a line at certain separator
 * characters, so an opened line whose pieces are all unchanged has to come back as the one
 * original line, while changed pieces are stored as they stand. One table of cases feeds a single
 * comparison.
 */
#include "editor/body_lines.h"

#include <QTest>

class TestBodyLines : public QObject {
    Q_OBJECT
  private slots:
    void store_data();
    void store();
};

namespace {

const QString ps(QChar::ParagraphSeparator);

} // namespace

// Each row: the body as opened, the editor's lines at the save, what is stored.
void TestBodyLines::store_data() {
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QStringList>("edited");
    QTest::addColumn<QStringList>("stored");
    const QString ab = "a" + ps + "b";
    QTest::addRow("no separator") << QStringList{"x", "y"} << QStringList{"x", "z"}
                                  << QStringList{"x", "z"};
    QTest::addRow("untouched, other line changed")
        << QStringList{"x", ab, "y"} << QStringList{"x2", "a", "b", "y"}
        << QStringList{"x2", ab, "y"};
    QTest::addRow("the split line itself changed")
        << QStringList{ab, "y"} << QStringList{"a", "b2", "y"} << QStringList{"a", "b2", "y"};
    QTest::addRow("lines typed in between")
        << QStringList{ab} << QStringList{"new", "", "a", "b", "end"}
        << QStringList{"new", "", ab, "end"};
    // A separator at either end leaves an empty piece there, and these have to match too before
    // the line is restored.
    QTest::addRow("separator at both ends")
        << QStringList{ps + "m" + ps} << QStringList{"", "m", ""} << QStringList{ps + "m" + ps};
    QTest::addRow("frame marks split too")
        << QStringList{QString(QChar(0xFDD0)) + "f" + QChar(0xFDD1) + "g"}
        << QStringList{"", "f", "g", "h"}
        << QStringList{QString(QChar(0xFDD0)) + "f" + QChar(0xFDD1) + "g", "h"};
    // The first pair no longer matches and stays as two lines; the second "a", "b" is still
    // recognised as the opened line.
    QTest::addRow("two equal lines, the first changed")
        << QStringList{ab, ab} << QStringList{"a!", "b", "a", "b"} << QStringList{"a!", "b", ab};
    QTest::addRow("line removed") << QStringList{"x", ab} << QStringList{"x"} << QStringList{"x"};
    QTest::addRow("new record") << QStringList{} << QStringList{"a", "b"} << QStringList{"a", "b"};
}

void TestBodyLines::store() {
    QFETCH(QStringList, opened);
    QFETCH(QStringList, edited);
    QFETCH(QStringList, stored);
    QCOMPARE(lines_to_store(opened, edited), stored);
}

QTEST_APPLESS_MAIN(TestBodyLines)
#include "tst_body_lines.moc"
