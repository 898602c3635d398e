/*
 * Checks which parts of a line are sent to the spelling dictionary. words_to_check splits a line
 * into spans and leaves out what is not prose, such as links, paths, numbers and markers;
 * word_to_check_at gives the span at one column under the same rules. Both tests turn spans back
 * into text with mid, so a wrong start or length shows up as a wrong word.
 */
#include "editor/spell_words.h"

#include <QTest>

class TestSpellWords : public QObject {
    Q_OBJECT
  private slots:
    void words_data();
    void words();
    void word_at_column_data();
    void word_at_column();
};

namespace {

QStringList word_texts(const QString& line) {
    QStringList out;
    for (const WordSpan& w : words_to_check(line))
        out << line.mid(w.start, w.length);
    return out;
}

} // namespace

// Each row: a line and the words a dictionary is asked about, in order.
void TestSpellWords::words_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("words");
    QTest::addRow("plain words") << "Hello world" << QStringList{"Hello", "world"};
    QTest::addRow("punctuation around") << "\"Hello,\" (world)!" << QStringList{"Hello", "world"};
    QTest::addRow("apostrophe inside") << "don't stop" << QStringList{"don't", "stop"};
    QTest::addRow("typographic apostrophe") << "don\u2019t" << QStringList{"don\u2019t"};
    // An apostrophe belongs to a word only between letters; at either end it is a quotation mark
    // and is cut off. Hyphens follow the same rule.
    QTest::addRow("quotes are no apostrophes") << "'quoted'" << QStringList{"quoted"};
    QTest::addRow("hyphenated") << "well-known fact" << QStringList{"well-known", "fact"};
    QTest::addRow("hyphen at an end")
        << "pre- and post-war" << QStringList{"pre", "and", "post-war"};
    QTest::addRow("tabs separate") << "one\ttwo" << QStringList{"one", "two"};
    QTest::addRow("numbers") << "in 2024 we paid 3.50" << QStringList{"in", "we", "paid"};
    // One digit anywhere rules out the whole word, so "nd" is not left over from 2nd, nor "x" from
    // x86_64.
    QTest::addRow("words with digits") << "mp3 2nd A4 x86_64 ok" << QStringList{"ok"};
    // Words of one letter are skipped, even the real words "a" and "I".
    QTest::addRow("single letters") << "a b cd I" << QStringList{"cd"};
    QTest::addRow("http link") << "see http://exampel.org/pagge now" << QStringList{"see", "now"};
    QTest::addRow("www link") << "www.exampel.org/wrongg" << QStringList{};
    QTest::addRow("link in brackets") << "(https://x.org/wrongg)." << QStringList{};
    // Capitals do not matter here, unlike for opening links, where HTTP in upper case is no link.
    QTest::addRow("upper-case link") << "HTTP://EXAMPEL.ORG" << QStringList{};
    QTest::addRow("mail link") << "mailto:bob@exampel.org" << QStringList{};
    // The address is skipped as a whole, so neither "bob" nor "exampel" is checked.
    QTest::addRow("mail address") << "mail bob@exampel.org today" << QStringList{"mail", "today"};
    QTest::addRow("network path") << "\\\\servr\\shaare\\fille" << QStringList{};
    QTest::addRow("file link") << "file:///home/usr/notse" << QStringList{};
    // Text joined to a marker goes with it: abc and def are both skipped, and checking resumes
    // after the blank.
    QTest::addRow("task marker") << "abc~-~-~-~def words" << QStringList{"words"};
    QTest::addRow("header marker") << "~^~^~^~keywrd" << QStringList{};
    QTest::addRow("Cyrillic") << "Привет, мир" << QStringList{"Привет", "мир"};
    QTest::addRow("German letters") << "Straße über" << QStringList{"Straße", "über"};
    // The accent is a separate character after the "e"; it must stay in the span, or the word
    // would be cut to "cafe".
    QTest::addRow("combining accent") << "cafe\u0301 noir" << QStringList{"cafe\u0301", "noir"};
    QTest::addRow("empty") << "" << QStringList{};
    QTest::addRow("only blanks and marks") << "  -- ... !!" << QStringList{};
}

void TestSpellWords::words() {
    QFETCH(QString, line);
    QFETCH(QStringList, words);
    QCOMPARE(word_texts(line), words);
}

// Each row: a line, a column and the word there ("" for none).
void TestSpellWords::word_at_column_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("word");
    // The words start at 0, 4, 8, 12 and 25. The line is 30 long, so 29 is the last letter and 30
    // is already outside.
    const QString line = QStringLiteral("see mp3 and http://x.org wordd");
    QTest::addRow("first letter") << line << 0 << "see";
    QTest::addRow("last letter") << line << 2 << "see";
    QTest::addRow("blank after") << line << 3 << "";
    QTest::addRow("word with a digit") << line << 5 << "";
    QTest::addRow("inside a link") << line << 15 << "";
    QTest::addRow("last word") << line << 29 << "wordd";
    QTest::addRow("past the end") << line << 30 << "";
    QTest::addRow("negative") << line << -1 << "";
}

void TestSpellWords::word_at_column() {
    QFETCH(QString, line);
    QFETCH(int, column);
    QFETCH(QString, word);
    // Where there is no word, the span must select nothing, so that mid gives the empty string
    // expected in the row.
    const WordSpan span = word_to_check_at(line, column);
    QCOMPARE(line.mid(span.start, span.length), word);
}

QTEST_GUILESS_MAIN(TestSpellWords)
#include "tst_spell_words.moc"
