// Spell checking in the main window, with the installed English, German and
// Russian dictionaries: underlines, the context menus, the personal word
// list, Ignore, the language option, and a machine without dictionaries.
#include "../common/test_window.h"
#include "editor/spell_checker.h"
#include "editor/spelling_marker.h"
#include "ui/main_window.h"
#include "ui/options_dialog.h"
#include "ui/readable_colour.h"
#include "ui/spelling.h"
#include "ui/spelling_options.h"
#include "widget_by_name.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolButton>

namespace {

// The Languages menu's entries that stand for an installed dictionary (each
// carries its code), as the user sees them.
QList<QAction*> language_actions(const SpellingOptions& group) {
    QList<QAction*> out;
    for (QAction* a : widget<QPushButton>(group, "spelling_languages_button")->menu()->actions())
        if (!a->data().toString().isEmpty())
            out << a;
    return out;
}

} // namespace

// A test calls start() to write the three files and open a window over them. init() gives each
// test a new folder, so nothing stored there passes from one test to the next; within a test, a
// second start() acts as a restart that rewrites the notes, tasks and settings but leaves
// hvd_words.txt alone. `dialogs` is not reset, so what it has shown adds up over the tests.
class TestSpelling : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void misspelt_words_underlined();
    void underline_readable_on_a_dark_background();
    void replace_through_the_body_menu();
    void known_word_keeps_the_usual_menu();
    void keywords_line_underlined_and_replaced();
    void add_to_dictionary_persists();
    void ignore_lasts_the_session();
    void language_option();
    void options_groups_stand_apart();
    void language_follows_the_locale_until_chosen();
    void no_dictionary_installed();
    void long_body_is_finished_off_the_typing_path();

  private:
    // A null `spelling_key` leaves the setting out of hvd.ini; an empty `dictionary_dirs` lets the
    // window look in its usual places.
    void start(const QString& body, const QString& spelling_key = QStringLiteral("en_US"),
               const QStringList& dictionary_dirs = {}, const QString& keywords = "spelling");
    // The window over the files as they are.
    void open_window(const QStringList& dictionary_dirs = {});
    // The spelling underlines of the body's block `block`, as "start+length".
    QStringList marks(int block) const;
    // The pixels of `widget` in a red like the underline's.
    static int red_pixels(QWidget* widget);
    // Right-clicks the body on character `position` and returns the menu shown.
    QMenu* body_menu_at(int position);
    // Finds suggestions by their text and the fixed items by object name; null if there is none.
    static QAction* action_named(QMenu* menu, const QString& text);

    // Held by pointer so that init() can swap in a new folder. It stands before `w`, so the window
    // is destroyed first.
    std::unique_ptr<QTemporaryDir> dir;
    ScriptedDialogs dialogs;
    StartedWindow w;
};

void TestSpelling::initTestCase() {
    const QStringList codes = [] {
        QStringList out;
        for (const DictionaryFile& d : find_dictionaries(default_dictionary_dirs()))
            out << d.code;
        return out;
    }();
    // A skip in initTestCase skips the tests of the whole class.
    for (const char* needed : {"en_US", "de_DE", "ru_RU"})
        if (!codes.contains(QLatin1String(needed)))
            QSKIP("the hunspell-en-us, hunspell-de-de and hunspell-ru dictionaries are needed");
}

void TestSpelling::init() {
    dir = std::make_unique<QTemporaryDir>();
}

void TestSpelling::cleanup() {
    // The window goes while its folder still exists; the next init() deletes that folder.
    w.reset();
}

void TestSpelling::start(const QString& body, const QString& spelling_key,
                         const QStringList& dictionary_dirs, const QString& keywords) {
    // The old window must be gone before the files are rewritten, or a save on its way out could
    // land on the new ones.
    w.reset();
    write_bytes(dir->filePath("notes.hvdn"), crlf({"~^~^~^~" + keywords, body}));
    write_bytes(dir->filePath("tasks.hvdt"), {});
    QByteArray ini = "[Misc]\r\ntask_mode=0\r\n";
    // isNull, not isEmpty: an empty but non-null key would still write a bare "spelling=" line.
    if (!spelling_key.isNull())
        ini += "spelling=" + spelling_key.toUtf8() + "\r\n";
    write_bytes(dir->filePath("hvd.ini"), ini);
    open_window(dictionary_dirs);
}

void TestSpelling::open_window(const QStringList& dictionary_dirs) {
    w.reset();
    WindowEnv env;
    env.dialogs = &dialogs;
    env.screen = QSize(1280, 1024);
    env.dictionary_dirs = dictionary_dirs;
    w = StartedWindow::open(dir->path() + u'/', QDate(2026, 12, 18), env);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // The dictionaries may still be loading when the window shows. The tests read the marks right
    // after this, so it waits, up to a minute instead of the usual five seconds.
    QTRY_VERIFY_WITH_TIMEOUT(w->spelling().ready(), 60000);
}

QStringList TestSpelling::marks(int block) const {
    QStringList out;
    const QTextBlock b = widget<QTextEdit>(*w, "body_edit")->document()->findBlockByNumber(block);
    // The underlines live in the layout's extra formats, not in the document's own, which is why
    // they leave no trace in the text or its undo history. In "This sentense" the word starts at 5
    // and has 8 letters, giving "5+8".
    for (const QTextLayout::FormatRange& r : b.layout()->formats())
        if (r.format.underlineStyle() == QTextCharFormat::WaveUnderline)
            out << QStringLiteral("%1+%2").arg(r.start).arg(r.length);
    return out;
}

int TestSpelling::red_pixels(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Pure red (255, 0, 0) counts; white and grey do not, as their channels are equal, and
            // neither does a dark red of 150 or less.
            if (c.red() > 150 && c.red() - c.green() > 80 && c.red() - c.blue() > 80)
                ++count;
        }
    return count;
}

QMenu* TestSpelling::body_menu_at(int position) {
    QTextEdit& editor = *widget<QTextEdit>(*w, "body_edit");
    QTextCursor cursor(editor.document());
    cursor.setPosition(position);
    // The click lands halfway between the left edges of this character and the next, so `position`
    // + 1 must be in the body and on the same line.
    const QRect left = editor.cursorRect(cursor);
    cursor.setPosition(position + 1);
    const QPoint at((left.left() + editor.cursorRect(cursor).left()) / 2, left.center().y());
    // The signal is emitted directly in place of a mouse event. The handler has to return without
    // waiting on the menu, so that it can be fetched and hidden here; a hidden menu's actions can
    // still be triggered.
    emit editor.customContextMenuRequested(at);
    QMenu* menu = w->spelling().shown_menu();
    if (menu)
        menu->hide();
    return menu;
}

QAction* TestSpelling::action_named(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions())
        if (a->text() == text || a->objectName() == text)
            return a;
    return nullptr;
}

void TestSpelling::misspelt_words_underlined() {
    start("This sentense has mp3 and 2nd and http://exampel.org/wrongg in it\n"
          "Fine words only here");
    // Only "sentense" is marked: words with digits and the whole link are passed over, though
    // "exampel" and "wrongg" are misspelt.
    QCOMPARE(marks(0), QStringList{"5+8"});
    QCOMPARE(marks(1), QStringList{});
    QVERIFY(!widget<QToolButton>(*w, "save_button")->isEnabled()); // the marks are no change
    QVERIFY(red_pixels(widget<QTextEdit>(*w, "body_edit")->viewport()) > 0);

    // A word typed wrong is marked at once, and unmarked once mended.
    QTextCursor end(widget<QTextEdit>(*w, "body_edit")->document()->lastBlock());
    end.movePosition(QTextCursor::EndOfBlock);
    widget<QTextEdit>(*w, "body_edit")->setTextCursor(end);
    QTest::keyClicks(widget<QTextEdit>(*w, "body_edit"), " wrod");
    // "Fine words only here" has 20 characters and the typed space takes index 20, so "wrod"
    // starts at 21.
    QCOMPARE(marks(1), QStringList{"21+4"});
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(widget<QTextEdit>(*w, "body_edit"), Qt::Key_Backspace);
    QTest::keyClicks(widget<QTextEdit>(*w, "body_edit"), "ord");
    QCOMPARE(widget<QTextEdit>(*w, "body_edit")->document()->lastBlock().text(),
             QStringLiteral("Fine words only here word"));
    QCOMPARE(marks(1), QStringList{});
}

void TestSpelling::underline_readable_on_a_dark_background() {
    start("This sentense");
    QPalette dark = widget<QTextEdit>(*w, "body_edit")->palette();
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x24));
    dark.setColor(QPalette::Text, QColor(0xE0, 0xE0, 0xE0));
    widget<QTextEdit>(*w, "body_edit")->setPalette(dark);
    // The format is read straight after setPalette, so the underline must have been recoloured by
    // the time that call returns.
    const QTextBlock b = widget<QTextEdit>(*w, "body_edit")->document()->firstBlock();
    QColor underline;
    for (const QTextLayout::FormatRange& r : b.layout()->formats())
        if (r.format.underlineStyle() == QTextCharFormat::WaveUnderline)
            underline = r.format.underlineColor();
    QVERIFY(underline.isValid());
    QVERIFY2(contrast_ratio(underline, dark.color(QPalette::Base)) >= 4.5,
             qPrintable(underline.name()));
    QVERIFY(underline.red() > underline.green()); // still a red
    QVERIFY(!widget<QToolButton>(*w, "save_button")->isEnabled());
}

void TestSpelling::replace_through_the_body_menu() {
    start("This sentense has a mistake");
    // Character 8 lies inside "sentense", which covers 5 to 12.
    QMenu* menu = body_menu_at(8);
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), QStringLiteral("SpellingMenu"));
    QStringList suggestions;
    for (QAction* a : menu->actions())
        if (a->objectName() == u"SpellingSuggestion")
            suggestions << a->text();
    QVERIFY2(suggestions.contains("sentence"), qPrintable(suggestions.join(u',')));
    QVERIFY(suggestions.size() <= 8);
    QVERIFY(action_named(menu, "SpellingAdd"));
    QVERIFY(action_named(menu, "SpellingIgnore"));
    QVERIFY(menu->actions().contains(
        widget<QAction>(*w, "body_paste_action"))); // the usual items follow
    QVERIFY(menu->actions().contains(widget<QAction>(*w, "body_copy_action")));
    action_named(menu, "sentence")->trigger();
    QCOMPARE(widget<QTextEdit>(*w, "body_edit")->toPlainText(),
             QStringLiteral("This sentence has a mistake"));
    QCOMPARE(marks(0), QStringList{});
    QVERIFY(widget<QToolButton>(*w, "save_button")->isEnabled());
    w->undo_clicked(); // an ordinary edit: Undo takes it back
    QCOMPARE(widget<QTextEdit>(*w, "body_edit")->toPlainText(),
             QStringLiteral("This sentense has a mistake"));
}

void TestSpelling::known_word_keeps_the_usual_menu() {
    start("This sentense has http://exampel.org");
    QCOMPARE(body_menu_at(1), widget<QMenu>(*w, "body_menu"));
    // The link starts at 18, so 25 is the first letter of "exampel".
    QCOMPARE(body_menu_at(25), widget<QMenu>(*w, "body_menu")); // in a link
}

void TestSpelling::keywords_line_underlined_and_replaced() {
    start("body", QStringLiteral("en_US"), {}, QStringLiteral("shoping list"));
    QLineEdit* keys = widget<QLineEdit>(*w, "keywords_edit");
    QCOMPARE(keys->text(), QStringLiteral("shoping list"));
    QVERIFY(red_pixels(keys) > 0);
    QPoint on_word;
    // QLineEdit does not make the place of a character public, so the line is scanned for a point
    // whose cursor position is 3, within "shoping". isNull() serves as "not found yet", since a
    // point found has a y above zero.
    for (int x = 0; x < keys->width() && on_word.isNull(); ++x)
        if (keys->cursorPositionAt(QPoint(x, keys->height() / 2)) == 3)
            on_word = QPoint(x, keys->height() / 2);
    QVERIFY(!on_word.isNull());
    emit keys->customContextMenuRequested(on_word);
    QMenu* menu = w->spelling().shown_menu();
    QVERIFY(menu);
    menu->hide();
    QCOMPARE(menu->objectName(), QStringLiteral("KeywordsMenu"));
    QCOMPARE(menu->actions().first()->objectName(), QStringLiteral("SpellingSuggestion"));
    QAction* shopping = action_named(menu, "shopping");
    QVERIFY(shopping);
    QVERIFY(menu->actions().size() > 4); // the line's own Undo, Cut, Copy... follow
    shopping->trigger();
    QCOMPARE(keys->text(), QStringLiteral("shopping list"));
    QVERIFY(widget<QToolButton>(*w, "save_button")->isEnabled());
    QCOMPARE(red_pixels(keys), 0);
    // This works only if the replacement was made as an edit: QLineEdit's setText() clears the
    // undo history.
    keys->undo();
    QCOMPARE(keys->text(), QStringLiteral("shoping list"));
}

void TestSpelling::add_to_dictionary_persists() {
    start("Notes on Halvedonix today");
    // "Halvedonix" follows the 9 characters of "Notes on " and has 10 letters.
    QCOMPARE(marks(0), QStringList{"9+10"});
    QMenu* menu = body_menu_at(12);
    QVERIFY(menu && action_named(menu, "SpellingAdd"));
    action_named(menu, "SpellingAdd")->trigger();
    QCOMPARE(marks(0), QStringList{});
    QVERIFY(!widget<QToolButton>(*w, "save_button")->isEnabled());
    QCOMPARE(read_bytes(dir->filePath("hvd_words.txt")), QByteArray("Halvedonix\n"));
    // A new window over the same folder, where hvd_words.txt is still in place.
    start("Halvedonix again");
    QCOMPARE(marks(0), QStringList{});
    QVERIFY(dialogs.shown.isEmpty());
}

void TestSpelling::ignore_lasts_the_session() {
    start("Notes on Halvedonix today\nHalvedonix twice");
    QMenu* menu = body_menu_at(12);
    QVERIFY(menu && action_named(menu, "SpellingIgnore"));
    action_named(menu, "SpellingIgnore")->trigger();
    QCOMPARE(marks(0), QStringList{});
    QCOMPARE(marks(1), QStringList{});
    QVERIFY(!QFile::exists(dir->filePath("hvd_words.txt")));
    // The new window has the same folder, yet nothing there recalls the ignored word.
    start("Notes on Halvedonix today");
    QCOMPARE(marks(0), QStringList{"9+10"});
}

// Every group the window puts into Options (search, always at hand,
// spelling) stands apart from the others and above the Close button.
void TestSpelling::options_groups_stand_apart() {
    start("Straße house");
    OptionsDialog* options = w->options_dialog();
    options->show();
    QList<QWidget*> parts;
    // Direct children only, as geometry() is relative to the parent and could not be compared for
    // widgets inside a group box.
    for (QWidget* child : options->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (qobject_cast<QGroupBox*>(child) || qobject_cast<QPushButton*>(child))
            parts << child;
    // Without this the loops below could pass with the spelling group missing.
    QVERIFY(widget<SpellingOptions>(*options, "GroupBoxSpelling") &&
            parts.contains(widget<SpellingOptions>(*options, "GroupBoxSpelling")));
    for (QWidget* part : parts) {
        QVERIFY2(options->rect().contains(part->geometry()), qPrintable(part->objectName()));
        // Overlap is tested between group boxes; the buttons are only held to the dialog's area.
        for (QWidget* other : parts)
            if (other != part && qobject_cast<QGroupBox*>(part) && qobject_cast<QGroupBox*>(other))
                QVERIFY2(!part->geometry().intersects(other->geometry()),
                         qPrintable(part->objectName() + " / " + other->objectName() + ": " +
                                    qobject_cast<QGroupBox*>(part)->title() + " / " +
                                    qobject_cast<QGroupBox*>(other)->title()));
    }
    options->hide();
}

void TestSpelling::language_option() {
    start("Straße house");
    // English does not know the 6 letters of "Straße"; "house" is fine.
    QCOMPARE(marks(0), QStringList{"0+6"});
    OptionsDialog* options = w->options_dialog();
    options->show();
    SpellingOptions* group = widget<SpellingOptions>(*options, "GroupBoxSpelling");
    QVERIFY(group);
    QStringList names;
    for (QAction* a : language_actions(*group))
        names << a->text();
    for (const char* name : {"English", "Deutsch", "Русский"})
        QVERIFY2(names.contains(QString::fromUtf8(name)), qPrintable(names.join(u',')));
    QVERIFY(widget<QPushButton>(*group, "spelling_languages_button")->isEnabled());
    // Looks the entry up in the menu afresh at each call. The cast gives both returns the same
    // type, which a lambda without a declared return type needs.
    auto language = [&](const QString& name) {
        for (QAction* a : language_actions(*group))
            if (a->text() == name)
                return a;
        return static_cast<QAction*>(nullptr);
    };
    // An entry switches its own language on or off and leaves the others as they are.
    language("Deutsch")->trigger(); // English and German
    QTRY_VERIFY_WITH_TIMEOUT(!w->spelling().checker().loading(), 60000);
    QCOMPARE(read_bytes(dir->filePath("hvd.ini")).contains("spelling=de_DE,en_US"), true);
    // A word passes if one of the chosen languages knows it: German has "Straße", English has
    // "house".
    QCOMPARE(marks(0), QStringList{});
    QVERIFY(widget<QLabel>(*group, "spelling_choice_label")->text().contains("Deutsch"));
    language("English")->trigger(); // German alone: "house" is no German
    QTRY_VERIFY(!w->spelling().checker().loading());
    QCOMPARE(w->spelling().checker().languages(), QStringList{"de_DE"});
    QTRY_COMPARE(marks(0), QStringList{"7+5"}); // new words are looked up from the event loop
    widget<QAction>(*group, "spelling_off_action")->trigger();
    // Off is stored as a word of its own, since a missing setting means following the locale.
    QCOMPARE(stored_setting(dir->filePath("hvd.ini"), "Misc", "spelling"), QStringLiteral("off"));
    QCOMPARE(marks(0), QStringList{});
    QVERIFY(widget<QAction>(*group, "spelling_off_action")->isChecked());
    options->hide();
    // Not start(), which would write hvd.ini anew with en_US and undo the choice.
    open_window(); // ...and stays off after a restart
    QCOMPARE(w->spelling().checker().languages(), QStringList{});
}

void TestSpelling::language_follows_the_locale_until_chosen() {
    start("This sentense", QString()); // the tests run in the C locale
    QCOMPARE(w->spelling().checker().languages(), QStringList{"en_US"});
    QCOMPARE(marks(0), QStringList{"5+8"});
    // The language taken from the locale is not written back, so a later start can follow a
    // changed locale.
    QCOMPARE(stored_setting(dir->filePath("hvd.ini"), "Misc", "spelling"),
             QStringLiteral("<none>"));
}

void TestSpelling::no_dictionary_installed() {
    QTemporaryDir empty;
    // The only place searched is a folder that exists but is empty.
    start("This sentense", QStringLiteral("en_US"), {empty.path()});
    QCOMPARE(marks(0), QStringList{});
    QCOMPARE(body_menu_at(8), widget<QMenu>(*w, "body_menu"));
    OptionsDialog* options = w->options_dialog();
    options->show();
    QVERIFY(widget<SpellingOptions>(*options, "GroupBoxSpelling"));
    QVERIFY(!widget<QPushButton>(*options, "spelling_languages_button")->isEnabled());
    QVERIFY2(widget<QLabel>(*options, "spelling_choice_label")
                 ->text()
                 .contains("No spelling dictionary"),
             qPrintable(widget<QLabel>(*options, "spelling_choice_label")->text()));
    options->hide();
    // The choice stays stored although nothing could be loaded for it.
    QCOMPARE(stored_setting(dir->filePath("hvd.ini"), "Misc", "spelling"), QStringLiteral("en_US"));
}

// Opening a long body looks words up for a few milliseconds; the rest is
// finished from the event loop, and none of it counts as an edit.
void TestSpelling::long_body_is_finished_off_the_typing_path() {
    // Writes n in base 26 with the lowest digit first: 0 gives "a", 26 gives "ab", 27 gives "bb".
    // Different numbers give different letters.
    auto letters = [](int n) {
        QString out;
        do {
            out += QChar(u'a' + n % 26);
            n /= 26;
        } while (n > 0);
        return out;
    };
    QStringList lines;
    // 3000 lines of 8 words are 24000 different words, so remembering earlier results cannot
    // shorten the work.
    for (int i = 0; i < 3000; ++i) {
        QString line;
        for (int j = 0; j < 8; ++j)
            line += u'w' + letters(i * 8 + j) + QStringLiteral("ord ");
        lines << line;
    }
    lines << QStringLiteral("last line with a mistaek");
    start(lines.join(u'\n'));
    SpellingMarker& marker = w->spelling().body_marker();
    // start() waits only for ready(), which does not mean that the whole body has been checked.
    QVERIFY(marker.has_unfinished_blocks());
    QTRY_VERIFY_WITH_TIMEOUT(!marker.has_unfinished_blocks(), 60000);
    // Blocks count from 0, so 3000 is the added last line; "mistaek" starts at 17, after "last
    // line with a ".
    QCOMPARE(marks(3000), QStringList{"17+7"});
    QVERIFY(!widget<QToolButton>(*w, "save_button")->isEnabled());
}

QTEST_MAIN(TestSpelling)
#include "tst_spelling.moc"
