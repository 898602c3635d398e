/*
 * Checks the path from a click in a line of text to the address it opens, with no editor or
 * application object. Each data row goes through word_at, which cuts out the blank-separated word
 * at a column, and then link_url, which turns that word into an address or an empty URL. The word
 * is compared before any trimming, so it may carry punctuation that the URL must not have.
 */
#include "editor/links.h"

#include <QTest>

class TestLinks : public QObject {
    Q_OBJECT
  private slots:
    void click_data();
    void click();
};

// Each row: a line, the clicked column, the word recorded and what a click
// opens ("" = nothing).
void TestLinks::click_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("url");
    const QString see = QStringLiteral("see www.example.com now");
    QTest::addRow("www first letter") << see << 4 << "www.example.com"
                                      << "http://www.example.com";
    QTest::addRow("www last letter") << see << 18 << "www.example.com"
                                     << "http://www.example.com";
    QTest::addRow("blank before the word") << see << 3 << ""
                                           << "";
    QTest::addRow("plain word") << see << 1 << "see"
                                << "";
    // The prefix is matched case-sensitively: the word is still found, but neither WWW nor HTTP in
    // capitals opens anything.
    QTest::addRow("upper-case WWW") << "WWW.example.com" << 0 << "WWW.example.com"
                                    << "";
    QTest::addRow("upper-case HTTP") << "HTTP://a.org" << 3 << "HTTP://a.org"
                                     << "";
    // Punctuation that cannot end an address is the sentence's, not the link's.
    QTest::addRow("comma after a path") << "at www.x.org/a, then" << 5 << "www.x.org/a,"
                                        << "http://www.x.org/a";
    QTest::addRow("comma after a host") << "at www.x.org, then" << 5 << "www.x.org,"
                                        << "http://www.x.org";
    QTest::addRow("semicolon after a host") << "www.example.com;" << 2 << "www.example.com;"
                                            << "http://www.example.com";
    QTest::addRow("full stop") << "http://a.org/p." << 0 << "http://a.org/p."
                               << "http://a.org/p";
    // Trimming repeats until a character that may end an address is reached, so all three marks
    // go.
    QTest::addRow("several marks") << "www.x.org/a?!:" << 0 << "www.x.org/a?!:"
                                   << "http://www.x.org/a";
    QTest::addRow("quote after a link") << "see http://a.org/q\u201D" << 5 << "http://a.org/q\u201D"
                                        << "http://a.org/q";
    QTest::addRow("apostrophe after a link") << "www.x.org'" << 0 << "www.x.org'"
                                             << "http://www.x.org";
    // This closing bracket has no opening partner within the word, as the blank after "see" cut it
    // off, so it is dropped.
    QTest::addRow("bracket closing a sentence") << "(see www.x.org/a)" << 6 << "www.x.org/a)"
                                                << "http://www.x.org/a";
    QTest::addRow("bracket of the address kept")
        << "http://w.org/wiki/A_(b)" << 0 << "http://w.org/wiki/A_(b)"
        << "http://w.org/wiki/A_(b)";
    // The comma goes first, which leaves the bracket last; its partner is in the address, so
    // trimming stops there.
    QTest::addRow("bracket pair, then a comma")
        << "http://w.org/wiki/A_(b)," << 0 << "http://w.org/wiki/A_(b),"
        << "http://w.org/wiki/A_(b)";
    // Only the end of a word is trimmed. With a bracket in front, the word does not start with a
    // known prefix and is no link.
    QTest::addRow("bracket in front") << "(www.x.org)" << 3 << "(www.x.org)"
                                      << "";
    // The line has nine characters, so the last valid column is 8.
    QTest::addRow("past the end of the line") << "www.x.org" << 9 << ""
                                              << "";
    QTest::addRow("negative column") << "www.x.org" << -1 << ""
                                     << "";
    QTest::addRow("empty line") << "" << 0 << ""
                                << "";
    QTest::addRow("mailto not opened") << "mail mailto:a@b.org" << 7 << "mailto:a@b.org"
                                       << "";
    QTest::addRow("https") << "https://a.org/x?y=1" << 2 << "https://a.org/x?y=1"
                           << "https://a.org/x?y=1";
    QTest::addRow("ftp") << "ftp://files.org/f" << 0 << "ftp://files.org/f"
                         << "ftp://files.org/f";
    // A tab does not separate words here, so this word starts with "a" and fails the prefix test.
    QTest::addRow("tab belongs to the word") << "a\twww.x.org" << 4 << "a\twww.x.org"
                                             << "";
    QTest::addRow("leading tab trimmed before the test") << "\twww.x.org" << 3 << "\twww.x.org"
                                                         << "http://www.x.org";
    QTest::addRow("network path") << "open \\\\srv\\share\\dir\\f.txt" << 9
                                  << "\\\\srv\\share\\dir\\f.txt"
                                  << "smb://srv/share/dir/f.txt";
    QTest::addRow("network server only") << "\\\\srv" << 0 << "\\\\srv"
                                         << "smb://srv";
}

void TestLinks::click() {
    QFETCH(QString, line);
    QFETCH(int, column);
    QFETCH(QString, word);
    QFETCH(QString, url);
    const QString found = word_at(line, column);
    QCOMPARE(found, word);
    // An empty QUrl gives an empty string, which is how the rows that open nothing are matched.
    QCOMPARE(link_url(found).toString(), url);
    // is_link_word has to agree with link_url: it is true exactly for the rows that have an
    // address.
    QCOMPARE(is_link_word(found), !url.isEmpty());
}

QTEST_APPLESS_MAIN(TestLinks)
#include "tst_links.moc"
