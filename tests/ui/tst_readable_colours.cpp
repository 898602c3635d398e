/*
 * Measures the contrast between text and its background in a started window, once under the
 * palette the application began with and once under a dark one. init() writes the data files,
 * start() sets the palette and opens the window on them, and cleanup() closes the window and puts
 * the palette back. Colours are read from the model, the label's palette and the text formats, not
 * from the screen, and a ratio of at least 3 is required. One further test calls
 * readable_text_colour directly, without a window.
 */
#include "../common/test_window.h"
#include "search/result_list_model.h"
#include "ui/main_window.h"
#include "ui/readable_colour.h"
#include "ui/task_panel.h"
#include "widget_by_name.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>

// Text stays readable wherever the program fixes a background (status colours,
// search highlight), under a light and a dark desktop palette alike.
class TestReadableColours : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Declared before form, which is started with it, so it is destroyed after the window.
    ScriptedDialogs dialogs;
    StartedWindow form;
    // Usable only between start() and cleanup(), while form holds a window.
    Session& session() const { return form.session(); }
    QPalette saved_palette;

    // Sets the palette first, so the window is built under it. The fixed date goes with the due
    // dates written in init(), which give the tasks their colours.
    MainWindow& start(bool dark) {
        QApplication::setPalette(dark ? dark_palette() : saved_palette);
        form = start_form(dir.path(), dialogs, QDate(2026, 3, 15), QSize(1920, 1080));
        return *form;
    }
    static QPalette dark_palette() {
        // This constructor takes the button and window colours and derives the other roles; the
        // ones the tests compare are then set explicitly.
        QPalette p(QColor(53, 53, 56), QColor(45, 45, 48));
        p.setColor(QPalette::Base, QColor(30, 30, 30));
        p.setColor(QPalette::Text, QColor(230, 230, 230));
        p.setColor(QPalette::WindowText, QColor(230, 230, 230));
        p.setColor(QPalette::ButtonText, QColor(230, 230, 230));
        return p;
    }

  private slots:
    // Taken before any test changes the palette; the "light" rows run with whatever this was.
    void initTestCase() { saved_palette = QApplication::palette(); }
    // Runs before each data row, so every window starts from the same files.
    void init() {
        QVERIFY(dir.isValid());
        write_bytes(dir.filePath(QStringLiteral("notes.hvdn")),
                    "~^~^~^~boat\r\nShipping list\r\n~^~^~^~dog\r\nwalk\r\n");
        // White, yellow, red and green tasks on 15 March 2026, and one without options.
        write_bytes(dir.filePath(QStringLiteral("tasks.hvdt")),
                    "~^~^~^~white~-~-~-~20260401,,,3,1,0,0,0,0,0,,,,,,\r\nw\r\n"
                    "~^~^~^~yellow~-~-~-~20260317,,,5,1,0,0,0,0,0,,,,,,\r\ny\r\n"
                    "~^~^~^~red~-~-~-~20260315,,,5,0,0,0,0,0,0,,,,,,\r\nr\r\n"
                    "~^~^~^~green~-~-~-~20260301,,,0,0,0,0,1,0,0,,,,,,\r\ng\r\n"
                    "~^~^~^~short~-~-~-~20260401,,\r\ns\r\n");
        // Makes the window open in task mode, which the tests rely on.
        write_bytes(dir.filePath(QStringLiteral("hvd.ini")), "[Misc]\r\ntask_mode=1\r\n");
    }
    void cleanup() {
        // The window goes first, so restoring the palette does not reach a live one.
        form.reset();
        QApplication::setPalette(saved_palette);
    }

    void fallback_colour_data();
    void fallback_colour();
    void themes_data();
    // Qt Test looks rows up by the test's name plus _data, so each themed test needs its own slot,
    // and both forward to the shared table. Slots ending in _data are not run as tests themselves.
    void task_rows_and_status_label_readable_data() { themes_data(); }
    void task_rows_and_status_label_readable();
    void search_highlight_readable_data() { themes_data(); }
    void search_highlight_readable();
};

void TestReadableColours::fallback_colour_data() {
    QTest::addColumn<QColor>("wanted");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("fallback");
    QTest::addColumn<QColor>("expected");
    const QColor black(Qt::black), white(Qt::white), dark(30, 30, 30), light(230, 230, 230);
    // The rows follow the order of choice: the wanted colour if it can be read, else the fallback,
    // else black or white. White on (253, 253, 192) fails, the light grey fallback fails as well,
    // and black is left.
    QTest::addRow("readable colour kept") << black << white << light << black;
    QTest::addRow("black on dark: theme text") << black << dark << light << light;
    QTest::addRow("both unreadable: black on pale")
        << white << QColor(253, 253, 192) << light << black;
    QTest::addRow("both unreadable: white on dark") << dark << dark << QColor(40, 40, 40) << white;
}

void TestReadableColours::fallback_colour() {
    QFETCH(QColor, wanted);
    QFETCH(QColor, background);
    QFETCH(QColor, fallback);
    QFETCH(QColor, expected);
    QCOMPARE(readable_text_colour(wanted, background, fallback), expected);
}

void TestReadableColours::themes_data() {
    QTest::addColumn<bool>("dark");
    QTest::addRow("light") << false;
    QTest::addRow("dark") << true;
}

void TestReadableColours::task_rows_and_status_label_readable() {
    QFETCH(bool, dark);
    MainWindow& f = start(dark);
    QCOMPARE(session().mode, Mode::Tasks);
    const QAbstractItemModel* model = widget<QTableView>(f, "result_list")->model();
    // Guards the loops below, which would pass without checking anything on an empty list.
    QCOMPARE(model->rowCount(), 5);
    const QPalette list = widget<QTableView>(f, "result_list")->palette();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex cell = model->index(row, ResultListModel::ColumnKeywords);
        const QVariant bg = model->data(cell, Qt::BackgroundRole);
        const QVariant fg = model->data(cell, Qt::ForegroundRole);
        // Where the model gives no colour, the view's own palette applies, so Base and Text stand
        // in for the missing value and unmarked rows are measured too.
        const QColor background = bg.isValid() ? bg.value<QColor>() : list.color(QPalette::Base);
        const QColor text = fg.isValid() ? fg.value<QColor>() : list.color(QPalette::Text);
        QVERIFY2(contrast_ratio(text, background) >= 3.0,
                 qPrintable(model->data(cell, Qt::DisplayRole).toString()));
    }
    for (int row = 0; row < model->rowCount(); ++row) {
        // The label describes the open record, so each task is opened in turn and the palette read
        // afresh.
        f.open_row(row);
        const QPalette label = widget<QLabel>(f, "status_label")->palette();
        QVERIFY2(contrast_ratio(label.color(QPalette::WindowText), label.color(QPalette::Window)) >=
                     3.0,
                 qPrintable(widget<QLineEdit>(f, "keywords_edit")->text()));
    }
}

void TestReadableColours::search_highlight_readable() {
    QFETCH(bool, dark);
    MainWindow& f = start(dark);
    // The window came up with tasks, so one click leads to the notes.
    widget<QToolButton>(f, "mode_button")->click();
    QCOMPARE(session().mode, Mode::Notes);
    // "ship" occurs only in the body "Shipping list", not in the keyword "boat", so the note is
    // found only with body search on. The match also ignores case.
    widget<QCheckBox>(f, "body_search_box")->click();
    QTest::keyClicks(widget<QLineEdit>(f, "search_edit"), QStringLiteral("ship"));
    QCOMPARE(widget<QLineEdit>(f, "keywords_edit")->text(), QStringLiteral("boat"));
    const QTextBlock block = widget<QTextEdit>(f, "body_edit")->document()->firstBlock();
    bool highlighted = false;
    for (const QTextLayout::FormatRange& range : block.textFormats()) {
        if (!range.format.hasProperty(QTextFormat::BackgroundBrush))
            continue;
        highlighted = true;
        // A highlight that set only its background would leave the text in the theme's colour,
        // which may be light on light; it has to bring its own foreground.
        QVERIFY(range.format.hasProperty(QTextFormat::ForegroundBrush));
        QVERIFY(contrast_ratio(range.format.foreground().color(),
                               range.format.background().color()) >= 3.0);
    }
    // Fails if no range had a background, in which case the loop would have checked nothing.
    QVERIFY(highlighted);
}

QTEST_MAIN(TestReadableColours)
#include "tst_readable_colours.moc"
