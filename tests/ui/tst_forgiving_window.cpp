#include "../common/test_window.h"
#include "ui/options_dialog.h"
#include "widget_by_name.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

// The forgiving search in the window: the "Ignore accents" option, its
// default for new and for existing settings, the highlight and a typed
// minus word.
class TestForgivingWindow : public QObject {
    Q_OBJECT
  private slots:
    void new_settings_ignore_accents_and_keep_it();
    void existing_settings_search_as_before_until_the_option_is_on();
    void highlight_covers_the_original_characters();
    void minus_word_leaves_records_out();
};

namespace {

const QStringList cafe_notes{
    "~^~^~^~Café menu", "Ein Café, zwei CAFE und ein café", "", "~^~^~^~tea", "green tea", ""};

void type(MainWindow& w, const QString& text) {
    widget<QLineEdit>(w, "search_edit")->clear();
    QTest::keyClicks(widget<QLineEdit>(w, "search_edit"), text);
}

QColor background_at(QTextEdit* editor, int pos) {
    QTextCursor probe(editor->document());
    probe.setPosition(pos + 1);
    const QTextCharFormat format = probe.charFormat();
    return format.hasProperty(QTextFormat::BackgroundBrush) ? format.background().color()
                                                            : QColor();
}

} // namespace

// A data folder without hvd.ini: the search forgives accents from the first
// start on, and the settings written at close keep it so.
void TestForgivingWindow::new_settings_ignore_accents_and_keep_it() {
    QTemporaryDir dir;
    write_bytes(dir.filePath("notes.hvdn"), crlf(cafe_notes));
    ScriptedDialogs dialogs;
    for (int start = 0; start < 2; ++start) {
        auto w = start_form(dir.path(), dialogs, QDate(2026, 1, 5), QSize(1280, 1024));
        type(*w, "cafe");
        QCOMPARE(row_keys(w.session().result_rows), QStringList{"Café menu"});
        QVERIFY(w->close());
        QCOMPARE(stored_setting(dir.filePath("hvd.ini"), "Misc", "ignore_accents"),
                 QStringLiteral("1"));
    }
    QVERIFY(dialogs.shown.isEmpty());
}

// An hvd.ini from before the option: nothing changes until the user turns
// it on in Service -> Options, which stores it at once and rates anew.
void TestForgivingWindow::existing_settings_search_as_before_until_the_option_is_on() {
    TestWindow win(cafe_notes, {}, Mode::Notes, QDate(2026, 1, 5));
    type(*win.w, "cafe");
    QVERIFY(win.row_keys().isEmpty());
    OptionsDialog* options = win.w->options_dialog();
    options->show();
    QVERIFY(widget<QGroupBox>(*options, "GroupBoxSearch")->isVisible());
    QVERIFY(!widget<QCheckBox>(*options, "ignore_accents_box")->isChecked());
    widget<QCheckBox>(*options, "ignore_accents_box")->click();
    QCOMPARE(win.row_keys(), QStringList{"Café menu"});
    QCOMPARE(widget<QLineEdit>(*win.w, "keywords_edit")->text(), QStringLiteral("Café menu"));
    QCOMPARE(win.stored("Misc", "ignore_accents"), QStringLiteral("1"));
    widget<QCheckBox>(*options, "ignore_accents_box")->click();
    QVERIFY(win.row_keys().isEmpty());
    QCOMPARE(win.stored("Misc", "ignore_accents"), QStringLiteral("0"));
    widget<QPushButton>(*options, "close_button")->click();
    QVERIFY(win.w->close());
    QCOMPARE(win.stored("Misc", "ignore_accents"), QStringLiteral("0"));
    QVERIFY(win.dialogs.shown.isEmpty());
}

// With "Search Text" on, every folded occurrence is marked on the characters
// the editor shows, and opening the record is no edit.
void TestForgivingWindow::highlight_covers_the_original_characters() {
    TestWindow win(cafe_notes, {}, Mode::Notes, QDate(2026, 1, 5));
    win.w->set_ignore_accents(true);
    widget<QCheckBox>(*win.w, "body_search_box")->click();
    type(*win.w, "cafe");
    QCOMPARE(widget<QTextEdit>(*win.w, "body_edit")->toPlainText(), cafe_notes[1]);
    const QColor yellow(255, 255, 0);
    for (int pos : {4, 7, 15, 18, 28, 31})
        QVERIFY2(background_at(widget<QTextEdit>(*win.w, "body_edit"), pos) == yellow,
                 qPrintable(QString::number(pos)));
    for (int pos : {3, 8, 14, 19, 27})
        QVERIFY2(background_at(widget<QTextEdit>(*win.w, "body_edit"), pos) != yellow,
                 qPrintable(QString::number(pos)));
    QCOMPARE(widget<QTextEdit>(*win.w, "body_edit")->textCursor().selectedText(),
             QStringLiteral("café"));
    QVERIFY(!win.modified());
}

// Typed with a minus, a word leaves out the records that hold it, in the
// keywords and, with "Search Text" on, in the body; the option is off here.
void TestForgivingWindow::minus_word_leaves_records_out() {
    TestWindow win({"~^~^~^~tea green", "fresh", "", "~^~^~^~tea black", "strong", "",
                    "~^~^~^~coffee", "no tea here", ""},
                   {}, Mode::Notes, QDate(2026, 1, 5));
    type(*win.w, "tea -green");
    QCOMPARE(win.row_keys(), QStringList{"tea black"});
    QCOMPARE(widget<QLineEdit>(*win.w, "search_edit")->text(), QStringLiteral("tea -green"));
    widget<QCheckBox>(*win.w, "body_search_box")->click();
    QCOMPARE(win.row_keys(), (QStringList{"tea black", "coffee"}));
    type(*win.w, "tea -strong");
    QCOMPARE(win.row_keys(), (QStringList{"tea green", "coffee"}));
    type(*win.w, "tea \"-strong\"");
    QCOMPARE(win.row_keys(), (QStringList{"tea green", "tea black", "coffee"}));
}

QTEST_MAIN(TestForgivingWindow)
#include "tst_forgiving_window.moc"
