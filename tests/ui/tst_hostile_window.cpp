/*
 * Starts the main window on a temporary folder whose settings or database files are deliberately
 * broken, then checks that it fits the screen and that its main controls can be used. The data
 * functions supply raw bytes, and Start writes all three files before it opens the window on them.
 * The settings test closes the window and starts it again, to see that the corrected geometry
 * comes back unchanged. The database test opens the listed rows, closes the window and compares
 * both database files byte for byte with what was written.
 */
#include "test_window.h"
#include "widget_by_name.h"

#include <QLineEdit>
#include <QRandomGenerator>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

#include <memory>

// Hand-edited or damaged settings files and hostile database files: the
// window still starts on the screen, stays usable, and writes nothing it
// should not.

namespace {

const QSize screen(1280, 1024);
const QDate fixed_today(2024, 3, 10);
const QStringList plain_notes{"~^~^~^~alpha beta", "the first body", "", "~^~^~^~gamma", "g", ""};
const QStringList plain_tasks{"~^~^~^~plain~-~-~-~20240320,,,0,0,0,0,0,0,0,,,,,,", "t", ""};

// A data folder with its files written as given, and the window started on it.
struct Start {
    // The order of these members matters: w is declared last and so destroyed first, while the
    // folder, the dialogs and the desktop it was started with still exist.
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    RecordingDesktop desktop;
    StartedWindow w;

    Start(const QByteArray& ini, const QByteArray& notes, const QByteArray& tasks) {
        write_bytes(path("hvd.ini"), ini);
        write_bytes(path("notes.hvdn"), notes);
        write_bytes(path("tasks.hvdt"), tasks);
        start();
    }
    void start() { w = start_form(dir.path(), dialogs, fixed_today, screen, &desktop); }
    void restart() {
        // The old window is closed and destroyed before the next one starts on the same folder, so
        // the new one reads the settings the old one left there.
        w->close();
        w.reset();
        start();
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // In Qt pos() counts a window frame and size() does not. The rectangle is therefore a mixed
    // measure, good for comparing a window with its own restart because both sides are taken
    // alike.
    QRect window() const { return QRect(w->pos(), w->size()); }
};

// Binary bytes without line breaks, the same in every run. No NUL: a
// database with one near its start is not loaded at all (tst_refused_window).
QByteArray binary_line(int length, quint32 seed) {
    QRandomGenerator random(seed);
    QByteArray bytes;
    // The length counts kept bytes, not draws, so the three skipped values do not make the result
    // shorter. The fixed seed makes the sequence repeatable.
    while (bytes.size() < length) {
        const char c = char(random.bounded(256));
        if (c != '\r' && c != '\n' && c != '\0')
            bytes += c;
    }
    return bytes;
}

QByteArray garbage_ini() {
    QByteArray bytes = "[Position]\r\nleft=";
    // Unlike binary_line, this puts in all 256 byte values, so the value of left contains a NUL
    // and is broken by the line feed at 10 and the carriage return at 13.
    for (int i = 0; i < 256; ++i)
        bytes += char(i);
    bytes += "\r\n" + binary_line(4000, 7) + "\r\n[Editor]\r\nSize=" + binary_line(40, 8);
    return bytes + "\r\n\0\0\0[Search\r\n=\r\n==x\r\n";
}

void verify_usable(const Start& s) {
    // The whole rectangle has to lie inside the screen, not just its corner: a window at x 1000
    // with a width of 300 would end at 1299, beyond the last column 1279, and fail.
    QVERIFY2(QRect(QPoint(0, 0), screen).contains(s.window()),
             qPrintable(QStringLiteral("window at %1,%2 %3x%4")
                            .arg(s.window().x())
                            .arg(s.window().y())
                            .arg(s.window().width())
                            .arg(s.window().height())));
    const QList<QWidget*> controls{
        widget<QLineEdit>(*s.w, "search_edit"), widget<QTableView>(*s.w, "result_list"),
        widget<QTextEdit>(*s.w, "body_edit"), widget<QLineEdit>(*s.w, "keywords_edit")};
    for (QWidget* c : controls) {
        QVERIFY2(c->isVisible(), qPrintable(c->objectName()));
        QVERIFY2(c->width() > 0 && c->height() > 0, qPrintable(c->objectName()));
    }
    // Strictly less, so that some of the window is left beside the list.
    QVERIFY(widget<QWidget>(*s.w, "list_panel")->width() < s.w->width());
    QVERIFY(widget<QTableView>(*s.w, "result_list")->columnWidth(1) > 0);
    QVERIFY(widget<QTableView>(*s.w, "result_list")->columnWidth(1) <= s.w->width());
    QVERIFY(widget<QTableView>(*s.w, "result_list")->columnWidth(2) <= s.w->width());
    // pointSize() gives -1 for a font that was sized in pixels, so the lower bound also catches a
    // font without a point size.
    for (QWidget* c : QList<QWidget*>{widget<QLineEdit>(*s.w, "search_edit"),
                                      widget<QTextEdit>(*s.w, "body_edit")})
        QVERIFY2(c->font().pointSize() >= 1 && c->font().pointSize() <= 200,
                 qPrintable(c->objectName()));
}

} // namespace

class TestHostileWindow : public QObject {
    Q_OBJECT
  private slots:
    void absurd_settings_data();
    void absurd_settings();
    void hostile_database_data();
    void hostile_database();
};

void TestHostileWindow::absurd_settings_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<Mode>("mode");
    const QByteArray billion = "1000000000";
    QTest::addRow("negative places and sizes")
        << QByteArray("[Position]\r\nleft=-500\r\ntop=-300\r\nwidtht=-100\r\nheight=-1\r\n"
                      "HLinesW=-40\r\nKeysW=-2\r\nCol2W=-9\r\n")
        << Mode::Notes;
    // The mode is not part of these bytes; absurd_settings adds the task_mode line when the row
    // asks for tasks.
    for (Mode mode : {Mode::Notes, Mode::Tasks})
        QTest::addRow("a billion everywhere, mode %d", stored_mode(mode))
            << QByteArray("[Position]\r\nleft=" + billion + "\r\ntop=" + billion + "\r\nwidtht=" +
                          billion + "\r\nheight=" + billion + "\r\nHLinesW=" + billion +
                          "\r\nKeysW=" + billion + "\r\nCol2W=" + billion + "\r\n")
            << mode;
    // These are the limits of a 32-bit int. Adding a width to such a position, or negating the
    // lowest value, no longer fits, so the values test arithmetic done before they are brought
    // into range.
    QTest::addRow("the far ends of an integer")
        << QByteArray("[Position]\r\nleft=-2147483648\r\ntop=2147483647\r\nwidtht=-2147483648"
                      "\r\nheight=2147483647\r\nHLinesW=2147483647\r\nKeysW=-2147483648\r\n")
        << Mode::Notes;
    QTest::addRow("list panel wider than the window")
        << QByteArray("[Position]\r\nwidtht=900\r\nHLinesW=5000\r\nKeysW=4000\r\n") << Mode::Notes;
    for (const char* size : {"0", "-5", "1000000000"})
        QTest::addRow("font size %s", size)
            << QByteArray("[Search]\r\nSize=") + size + "\r\n[Editor]\r\nSize=" + size + "\r\n"
            << Mode::Notes;
    QTest::addRow("system colours")
        << QByteArray("[Search]\r\nColor=-2147483640\r\n[Editor]\r\nColor=-2147483643\r\n"
                      "BGColor=-2147483643\r\n")
        << Mode::Notes;
    // Some of these are numbers only in part or in another notation: 12px begins with digits, 1e9
    // has an exponent, 0x50 is hexadecimal, and height is empty.
    QTest::addRow("not numbers")
        << QByteArray("[Position]\r\nleft=abc\r\nwidtht=12px\r\nheight=\r\nHLinesW=1e9\r\n"
                      "KeysW=0x50\r\n[Misc]\r\ntask_mode=yes\r\n[Editor]\r\nSize=big\r\n")
        << Mode::Notes;
    QTest::addRow("binary garbage") << garbage_ini() << Mode::Notes;
}

void TestHostileWindow::absurd_settings() {
    QFETCH(QByteArray, ini);
    QFETCH(Mode, mode);
    // The leading line break ends whatever line the row's bytes stopped in, so the section header
    // starts a line of its own.
    if (mode == Mode::Tasks)
        ini += "\r\n[Misc]\r\ntask_mode=1\r\n";
    Start s(ini, crlf(plain_notes), crlf(plain_tasks));
    verify_usable(s);
    // A failed check inside verify_usable returns only from that function. Without this test the
    // code below would go on with a window already found unusable.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(s.w.session().mode, mode);
    // A few typed letters must find the good record in spite of the settings. value(0) gives an
    // empty string when nothing was found, so that case fails the comparison instead of reading
    // past the end.
    QTest::keyClicks(widget<QLineEdit>(*s.w, "search_edit"), mode == Mode::Tasks ? "pla" : "alph");
    QCOMPARE(row_keys(s.w.session().result_rows).value(0),
             mode == Mode::Tasks ? "plain" : "alpha beta");

    // Both values are copied out before the restart, which destroys this window. They are the
    // geometry after correction, and that is what has to come back, not the numbers in the row.
    const QRect closed = s.window();
    const int panel = widget<QWidget>(*s.w, "list_panel")->width();
    s.restart();
    verify_usable(s);
    QCOMPARE(s.window(), closed);
    QCOMPARE(widget<QWidget>(*s.w, "list_panel")->width(), panel);
    // An absurd font size is written back as the size that was shown.
    const QString editor_size = stored_setting(s.path("hvd.ini"), "Editor", "Size");
    // toInt() gives 0 for text that is not a number, so a missing or garbled size fails the lower
    // bound too.
    QVERIFY2(editor_size.toInt() >= 1 && editor_size.toInt() <= 200, qPrintable(editor_size));
    QVERIFY(s.dialogs.shown.isEmpty());
}

void TestHostileWindow::hostile_database_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("listed");

    QStringList words;
    // A word is six characters, so n words joined by spaces take 7n - 1. With 1428 words that is
    // 9995, still short; the loop ends at 1429 words and 10002 characters.
    for (int i = 0; words.join(' ').size() < 10000; ++i)
        words << QStringLiteral("w%1").arg(i, 5, 10, QLatin1Char('0'));
    const QString long_keys = words.join(' ');
    // The index holds a header's first 999 characters only.
    const QString indexed = long_keys.left(999).trimmed();
    QTest::addRow("a header of 10,000 characters, note")
        << Mode::Notes << crlf({"~^~^~^~" + long_keys, "body", "", "~^~^~^~short", "s"})
        << QStringList{indexed, "short"};
    QTest::addRow("a header of 10,000 characters, task")
        << Mode::Tasks
        << crlf({"~^~^~^~" + long_keys + "~-~-~-~20240320,,,0,0,0,0,0,0,0,,,,,,", "b"})
        << QStringList{indexed};

    // Forty nines are far beyond a 64-bit integer. All 16 fields get them, the date included, and
    // a good task follows to show that reading goes on after the bad one.
    const QString digits(40, u'9');
    QStringList forty(16, digits);
    QTest::addRow("option fields of 40 digits")
        << Mode::Tasks
        << crlf(QStringList{"~^~^~^~huge~-~-~-~" + forty.join(QLatin1Char(',')), "x"} + plain_tasks)
        << QStringList{"huge", "plain"};
    // With a real date in the first field the task counts as dated, so the oversized numbers
    // behind it are met on that path as well.
    forty[0] = QStringLiteral("20240320");
    QTest::addRow("40-digit repeats after a date")
        << Mode::Tasks << crlf({"~^~^~^~repeats~-~-~-~" + forty.join(','), "x"})
        << QStringList{"repeats"};
    // The date and 499 repeats of ",7" make the 500 fields.
    QTest::addRow("500 option fields")
        << Mode::Tasks << crlf({"~^~^~^~many~-~-~-~20240320" + QString(",7").repeated(499), "x"})
        << QStringList{"many"};

    // The same bytes also stand before the first header, where no record has begun. They must not
    // turn into a row of their own.
    const QByteArray binary = binary_line(3000, 1) + "\r\n" + binary_line(200, 2) + "\r\n";
    QTest::addRow("lines of binary bytes, notes")
        << Mode::Notes << binary + "~^~^~^~first\r\n" + binary + "~^~^~^~second\r\nok\r\n" + binary
        << QStringList{"first", "second"};
    // The first binary line runs on directly from the separator and so takes the place of the
    // option fields; the second one falls into the body.
    QTest::addRow("binary bytes as task options")
        << Mode::Tasks << "~^~^~^~bytes~-~-~-~" + binary + "~^~^~^~plain~-~-~-~20240320,,,0\r\n"
        << QStringList{"bytes", "plain"};

    // Three lines begin with the header mark. The mark is taken off once, so the second keeps
    // another one as its keywords, and the third loses its outer spaces and becomes ", ,". The
    // commas and the blank line between them are body text.
    QTest::addRow("only separators, notes")
        << Mode::Notes << QByteArray("~^~^~^~\r\n~^~^~^~~^~^~^~\r\n,,,,\r\n\r\n~^~^~^~ , , \r\n")
        << QStringList{"", "~^~^~^~", ", ,"};
    // Again three lines begin with the header mark, all without keywords, hence three empty
    // entries. The lines that begin with the option separator or with commas belong to the body.
    QTest::addRow("only separators, tasks")
        << Mode::Tasks
        << QByteArray("~^~^~^~~-~-~-~\r\n~^~^~^~~-~-~-~,,,,,,,,,,,,,,,,,,,,\r\n"
                      "~-~-~-~\r\n,,,\r\n~^~^~^~~-~-~-~~-~-~-~~-~-~-~\r\n")
        << QStringList{"", "", ""};
}

void TestHostileWindow::hostile_database() {
    QFETCH(Mode, mode);
    QFETCH(QByteArray, file);
    QFETCH(QStringList, listed);
    const QByteArray ini = "[Misc]\r\ntask_mode=" + QByteArray::number(stored_mode(mode)) + "\r\n";
    // The broken bytes go into the database of the mode under test; the other database gets good
    // records.
    const QByteArray notes = mode == Mode::Notes ? file : crlf(plain_notes);
    const QByteArray tasks = mode == Mode::Tasks ? file : crlf(plain_tasks);
    Start s(ini, notes, tasks);
    verify_usable(s);
    QStringList shown = row_keys(s.w.session().result_rows);
    // Sorting both sides leaves the order of the list out of the comparison, while duplicates
    // still count: three empty entries need three empty rows.
    shown.sort();
    listed.sort();
    QCOMPARE(shown, listed);
    for (int row = 0; row < s.w.session().result_rows.size(); ++row) {
        s.w->open_row(row);
        QCOMPARE(s.w.session().cur_lv_ind, row);
    }
    // Still disabled after all the rows were opened: showing a damaged record must not count as an
    // edit.
    QVERIFY(!widget<QToolButton>(*s.w, "save_button")->isEnabled());
    // The files are read only after closing, so a write made on the way out would be noticed too.
    s.w->close();
    QVERIFY(s.dialogs.shown.isEmpty());
    QCOMPARE(read_bytes(s.path("notes.hvdn")), notes);
    QCOMPARE(read_bytes(s.path("tasks.hvdt")), tasks);
}

QTEST_MAIN(TestHostileWindow)
#include "tst_hostile_window.moc"
