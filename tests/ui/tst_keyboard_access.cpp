/*
 * Sends key events to the main window, the Options dialog and the About box, and compares their
 * shortcuts and mnemonics for clashes. The two tests with language rows set the default locale,
 * then create the Translations, then the window, so that its texts are made in that language.
 * Letters are compared as keys on the keyboard through key_of_letter, which lets Cyrillic and
 * Latin ones be set against each other. The remaining tests walk with Tab and record where the
 * focus lands.
 */
#include "../common/test_window.h"
#include "../common/widget_by_name.h"
#include "app/version.h"
#include "ui/about_box.h"
#include "ui/options_dialog.h"
#include "ui/project_links.h"
#include "ui/translations.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// Reaching every command by keyboard, in every shipped language.
class TestKeyboardAccess : public QObject {
    Q_OBJECT
  private slots:
    // Runs after a failed row as well, so a language set by one row does not leak into the next
    // test.
    void cleanup() { QLocale::setDefault(QLocale::system()); }
    void languages_data();
    // Qt Test looks for a slot named after the test with _data added, so each test that uses the
    // shared language table needs a forwarder of its own.
    void fixed_alt_keys_reach_their_buttons_data() { languages_data(); }
    void fixed_alt_keys_reach_their_buttons();
    void options_mnemonics_data() { languages_data(); }
    void options_mnemonics();
    void options_tab_order_reads_like_text();
    void about_links_open_from_the_keyboard();
};

namespace {

const QStringList notes = {"~^~^~^~garden", "roses", "~^~^~^~kitchen", "tiles"};
const QStringList tasks = {"~^~^~^~water plants~-~-~-~20200401,,,0,0,0,0,0,0,27,,,,,,"};

// On a Russian layout a shortcut also answers to the Latin letter on the
// same key, so a Cyrillic mnemonic clashes with the Latin key it sits on.
QChar key_of_letter(QChar letter) {
    // The two strings run in step, one position for one key: ф stands at index 12, where the Latin
    // string has a, so a mnemonic on either letter counts as the same key. Letters that are not in
    // the Cyrillic string come back in lower case.
    static const QString cyrillic = QStringLiteral("йцукенгшщзхъфывапролджэячсмитьбю");
    static const QString latin = QStringLiteral("qwertyuiop[]asdfghjkl;'zxcvbnm,.");
    const QChar lower = letter.toLower();
    const qsizetype at = cyrillic.indexOf(lower);
    return at >= 0 ? latin.at(at) : lower;
}

QChar mnemonic_key(const QString& text) {
    // "&File" gives f. An ampersand at the very end has nothing after it and does not match; text
    // without a mnemonic gives a null QChar, which callers test for.
    const qsizetype at = text.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
    return at >= 0 ? key_of_letter(text.at(at + 1)) : QChar();
}

// The letter of a fixed Alt+letter key, or nothing.
QChar alt_key(const QKeySequence& key) {
    // The empty test comes first because key[0] needs at least one key. The modifier must be Alt
    // alone, so Ctrl+Alt combinations are passed over.
    if (key.isEmpty() || key[0].keyboardModifiers() != Qt::AltModifier)
        return {};
    // The key's name serves as the letter: X becomes x, while a longer name such as Down gives
    // nothing. A digit is one character too, so Alt+3 counts.
    const QString text = QKeySequence(key[0].key()).toString();
    return text.size() == 1 ? text.at(0).toLower() : QChar();
}

} // namespace

void TestKeyboardAccess::languages_data() {
    QTest::addColumn<QString>("locale");
    QTest::addRow("English") << "en_US";
    QTest::addRow("German") << "de_DE";
    QTest::addRow("Russian") << "ru_RU";
}

// Each fixed Alt key presses its button, and no menu title takes the same
// key, which would leave both doing nothing.
void TestKeyboardAccess::fixed_alt_keys_reach_their_buttons() {
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    const Translations translations;
    TestWindow win(notes, tasks, Mode::Notes, QDate(2020, 3, 5));
    MainWindow& f = *win.w;
    f.activateWindow();
    // Shortcuts answer only in the active window, so the key clicks below depend on this wait.
    QVERIFY(QTest::qWaitForWindowActive(&f));

    // Filled before the buttons are looked at, so that they can be checked against the complete
    // set. A title is stored only after the clash test, which lets the message name both titles.
    QHash<QChar, QString> menu_keys;
    for (QAction* title : f.menuBar()->actions()) {
        const QChar key = mnemonic_key(title->text());
        QVERIFY2(!key.isNull(), qPrintable(title->text()));
        QVERIFY2(!menu_keys.contains(key), qPrintable(title->text() + " and " + menu_keys[key]));
        menu_keys.insert(key, title->text());
    }
    QList<QAbstractButton*> keyed;
    for (QAbstractButton* b : f.findChildren<QAbstractButton*>()) {
        const QChar key = alt_key(b->shortcut());
        if (key.isNull())
            continue;
        keyed << b;
        QVERIFY2(!menu_keys.contains(key),
                 qPrintable(QStringLiteral("Alt+%1: %2 and the menu %3")
                                .arg(key, b->objectName(), menu_keys.value(key))));
    }
    // Without a lower limit the loop above would also pass if it had found no shortcuts at all.
    QVERIFY(keyed.size() >= 6);

    // The two keys the German menus took: pressed, they reach their buttons.
    for (const char* name : {"body_search_box", "delete_button"}) {
        auto* b = f.findChild<QAbstractButton*>(QString::fromLatin1(name));
        QVERIFY2(b, name);
        // A button answers its shortcut with an animated click: pressed comes at once and clicked
        // a moment later. The spy therefore counts presses, and the wait lets the click finish
        // before the next key is sent.
        QSignalSpy pressed(b, &QAbstractButton::pressed);
        QTest::keyClick(&f, b->shortcut()[0].key(), Qt::AltModifier);
        QVERIFY2(pressed.count() == 1, qPrintable(b->objectName()));
        QTest::qWait(200); // the click after the press
    }
}

// Every control of the Options dialog has a letter, its own or its group's,
// and no two share one.
void TestKeyboardAccess::options_mnemonics() {
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    const Translations translations;
    TestWindow win(notes, tasks, Mode::Notes, QDate(2020, 3, 5));
    OptionsDialog* options = win.w->options_dialog();
    options->show();
    QHash<QChar, QString> taken;
    QStringList clashes;
    // Tells whether the text has a letter, not whether the letter was free. Clashes are collected
    // so that one failure lists them all; a later text replaces the earlier one in taken.
    auto take = [&](const QString& text) {
        const QChar key = mnemonic_key(text);
        if (key.isNull())
            return false;
        if (taken.contains(key))
            clashes << text + " and " + taken[key];
        taken.insert(key, text);
        return true;
    };
    // The result is ignored here, since a group may go without a letter as long as its buttons
    // have their own.
    for (QGroupBox* group : options->findChildren<QGroupBox*>())
        take(group->title());
    for (QAbstractButton* b : options->findChildren<QAbstractButton*>()) {
        // Asks whether the button would show with the dialog, so buttons hidden on purpose need no
        // letter.
        if (!b->isVisibleTo(options))
            continue;
        auto* group = qobject_cast<QGroupBox*>(b->parentWidget());
        const bool group_has_key = group && !mnemonic_key(group->title()).isNull();
        // take has to stand on the left: it records the button's letter even when the group has
        // one. The other way round, the short circuit would skip it and clashes inside such groups
        // would go unseen.
        QVERIFY2(take(b->text()) || group_has_key, qPrintable(b->text()));
        QVERIFY2(b->accessibleName() == b->accessibleName().trimmed(),
                 qPrintable("\"" + b->accessibleName() + "\""));
    }
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(", ")));
    options->hide();
}

// Tab goes row by row from the top, left to right within a row.
void TestKeyboardAccess::options_tab_order_reads_like_text() {
    TestWindow win(notes, tasks, Mode::Notes, QDate(2020, 3, 5));
    OptionsDialog* options = win.w->options_dialog();
    options->show();
    options->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(options));
    QWidget* first = options->focusWidget();
    QVERIFY(first);
    QList<QWidget*> visited{first};
    // The walk ends when the focus is back where it began. The limit of 40 stops it if Tab never
    // returns there.
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == first)
            break;
        visited << QApplication::focusWidget();
    }
    QVERIFY(visited.contains(static_cast<QWidget*>(widget<QWidget>(*options, "close_button"))));
    QCOMPARE(visited.last(), static_cast<QWidget*>(widget<QWidget>(*options, "close_button")));
    // The controls may have different parents, so their corners are brought into the dialog's
    // coordinates before they are compared.
    auto at = [&](QWidget* w) { return w->mapTo(options, QPoint(0, 0)); };
    QVERIFY(
        visited.indexOf(
            static_cast<QWidget*>(widget<QWidget>(*options, "search_font_colour_button"))) <
        visited.indexOf(static_cast<QWidget*>(widget<QWidget>(*options, "search_font_button"))));
    for (int i = 1; i < visited.size(); ++i) {
        const QPoint a = at(visited[i - 1]), b = at(visited[i]);
        // Corners up to 12 pixels apart in height count as one row: tops at 100 and 108 must go
        // from left to right, while 100 and 130 are two rows and must go down.
        const bool same_row = qAbs(a.y() - b.y()) <= 12;
        QVERIFY2(same_row ? b.x() > a.x() : b.y() > a.y(),
                 qPrintable(visited[i - 1]->objectName() + visited[i - 1]->accessibleName() +
                            " then " + visited[i]->accessibleName()));
    }
    options->hide();
}

// Tab reaches the e-mail and the homepage links; Enter opens them.
void TestKeyboardAccess::about_links_open_from_the_keyboard() {
    TestWindow win(notes, tasks, Mode::Notes, QDate(2020, 3, 5));
    AboutBox* about = win.w->about_box();
    about->show();
    about->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(about));
    QList<QWidget*> visited;
    // Stops at the first widget met twice, which means a full round, or after ten steps.
    for (int i = 0; i < 10 && !visited.contains(QApplication::focusWidget()); ++i) {
        visited << QApplication::focusWidget();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QVERIFY(visited.contains(static_cast<QWidget*>(widget<QWidget>(*about, "Labelmail"))));
    QVERIFY(visited.contains(static_cast<QWidget*>(widget<QWidget>(*about, "Labelwww"))));
    widget<QLabel>(*about, "Labelmail")->setFocus();
    // One link is opened with Return and the other with Space, so both keys are covered.
    QTest::keyClick(widget<QWidget>(*about, "Labelmail"), Qt::Key_Return);
    widget<QLabel>(*about, "Labelwww")->setFocus();
    QTest::keyClick(widget<QWidget>(*about, "Labelwww"), Qt::Key_Space);
    // The whole list is compared, so a link opened twice or in the wrong order fails as well.
    QCOMPARE(win.desktop.opened, (QList<QUrl>{QUrl("mailto:" + QString::fromLatin1(halvedon_mail)),
                                              QUrl(QString::fromLatin1(halvedon_homepage))}));
    about->hide();
}

QTEST_MAIN(TestKeyboardAccess)
#include "tst_keyboard_access.moc"
