/*
 * Clicks through the options dialog and the about box and checks what each click changed. The
 * options tests build a Host, give its targets() to an OptionsDialog, press child widgets found by
 * name, then compare the Host's fields and the dialog's labels. Font and colour answers have to be
 * queued in host.dialogs before the click that asks for them, with std::nullopt standing for a
 * cancelled dialog. The Save button's state is shared between the editor callback and the dialog,
 * and one data-driven test covers how it survives. The about box needs no Host: its links end up
 * in a RecordingDesktop, whose list is compared.
 */
#include "../common/recording_desktop.h"
#include "../common/scripted_dialogs.h"
#include "store/session.h"
#include "ui/about_box.h"
#include "ui/colours.h"
#include "ui/edit_state.h"
#include "ui/options_dialog.h"
#include "ui/project_links.h"
#include "widget_by_name.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

// Scripted answers that also note the font and colour each dialog started with.
class NotingDialogs : public ScriptedDialogs {
  public:
    // Each override appends here before it asks the base class for the scripted answer, so a
    // cancelled dialog leaves an entry too, and the index is the order of the calls.
    QList<QFont> initial_fonts;
    QList<QColor> initial_colours;
    std::optional<QFont> font(QWidget* w, const QFont& initial) override {
        initial_fonts << initial;
        return ScriptedDialogs::font(w, initial);
    }
    std::optional<QColor> colour(QWidget* w, const QColor& initial) override {
        initial_colours << initial;
        return ScriptedDialogs::colour(w, initial);
    }
};

// Stands in for the main window's side: the fonts as the settings describe
// them, a Save button with its menu item, and an editor that marks the record
// modified whenever its font or background is set (the worst case for keeping
// the Save button's state).
struct Host {
    Session session;
    QToolButton save_button;
    QAction save_action;
    // Declared after the button and the action because members are built in declaration order, and
    // EditState receives pointers to both.
    EditState state{&save_button, &save_action};
    // The values are name, color, charset, size and style, as the checks below read them back: 204
    // is the charset, 9 the size.
    FontSetting search{"Ariel", 0, 204, 9, 0};
    FontSetting editor{"Ariel", 255, 204, 9, 0};
    // Red sits in the low byte and blue in the high one, so QColor(255, 255, 0) is stored as
    // 0x00FFFF.
    int background = 0xFFFFFF;
    // Counts calls of apply_editor_font alone; applying a search font leaves it as it is.
    int applied = 0;
    NotingDialogs dialogs;

    // Starts unmodified, so a Save button found enabled later was enabled by the test or by an
    // editor change.
    Host() {
        session.result_rows.append(make_result_row("row", {}, {}, 0));
        state.clear_modified();
    }
    // The callbacks capture this, so the Host has to outlive the dialog and stay where it is; the
    // tests declare it before the form for that reason. The getters read the fields when called
    // and so return what was applied last.
    OptionsTargets targets() {
        OptionsTargets t;
        t.session = &session;
        t.edit_state = &state;
        t.search_font = [this] { return search; };
        t.apply_search_font = [this](const FontSetting& f) { search = f; };
        t.editor_font = [this] { return editor; };
        t.editor_background = [this] { return background; };
        t.apply_editor_font = [this](const FontSetting& f, int bg) {
            editor = f;
            background = bg;
            ++applied;
            // Enables Save even if nothing was unsaved, so the rows without unsaved edits pass
            // only when the button is put back after this call.
            state.show_modified_state(session);
        };
        return t;
    }
};

// Reads the palette's Window role, not painted pixels.
QColor background_of(QLabel* label) {
    return label->palette().color(QPalette::Window);
}

} // namespace

// Qt Test calls the private slots in declaration order and takes the rows for a test from the slot
// of the same name ending in _data. Each test builds its own objects, so none depends on an
// earlier one.
class TestOptionsAbout : public QObject {
    Q_OBJECT
  private slots:
    void show_fills_from_the_window();
    void autosave_box_sets_the_session();
    void search_font_applies_and_dialog_remembers_last_font();
    void editor_changes_keep_the_save_state_data();
    void editor_changes_keep_the_save_state();
    void about_box_links_open_through_the_desktop();
};

void TestOptionsAbout::show_fills_from_the_window() {
    Host host;
    // Both values differ from the Host's defaults and are set before the dialog exists, so the
    // labels and the box can match only by reading the targets.
    host.session.autosave = true;
    host.background = 0x00FF8000; // blue 255, green 128, red 0
    OptionsDialog form(host.dialogs, host.targets());
    form.show();
    QCOMPARE(form.windowTitle(), QStringLiteral("Options"));
    QVERIFY(widget<QCheckBox>(form, "autosave_box")->isChecked());
    QCOMPARE(widget<QLabel>(form, "LabelFontSearch")->text(), QStringLiteral("Ariel,9"));
    QCOMPARE(widget<QLabel>(form, "LabelFontSearch")->font().family(), QStringLiteral("Ariel"));
    QCOMPARE(widget<QLabel>(form, "LabelFontArt")->text(), QStringLiteral("Ariel,9"));
    QCOMPARE(background_of(widget<QLabel>(form, "LabelFontArt")), QColor(0, 128, 255));
    QCOMPARE(background_of(widget<QLabel>(form, "LabelColor")), QColor(0, 128, 255));
    // Filling the labels must not write anything back to the editor.
    QCOMPARE(host.applied, 0);
}

void TestOptionsAbout::autosave_box_sets_the_session() {
    Host host;
    OptionsDialog form(host.dialogs, host.targets());
    form.show();
    QVERIFY(!widget<QCheckBox>(form, "autosave_box")->isChecked());
    // The click alone changes the session; there is no confirming step to press afterwards.
    widget<QCheckBox>(form, "autosave_box")->click();
    QVERIFY(host.session.autosave);
    widget<QCheckBox>(form, "autosave_box")->click();
    QVERIFY(!host.session.autosave);
}

void TestOptionsAbout::search_font_applies_and_dialog_remembers_last_font() {
    Host host;
    OptionsDialog form(host.dialogs, host.targets());
    form.show();
    QFont chosen(QStringLiteral("Courier"), 14);
    chosen.setBold(true);
    // Answers are used in order: the first click gets Courier, the second is a cancel.
    host.dialogs.fonts = {chosen, std::nullopt};
    widget<QPushButton>(form, "search_font_button")->click();
    QCOMPARE(host.search.name, QStringLiteral("Courier"));
    QCOMPARE(host.search.size, 14);
    // Bold is stored as 1; the editor test below finds italic stored as 2.
    QCOMPARE(host.search.style, 1);
    QCOMPARE(host.search.charset, 204); // no Qt meaning: kept as it was
    QCOMPARE(widget<QLabel>(form, "LabelFontSearch")->text(), QStringLiteral("Courier,14"));
    QVERIFY(widget<QLabel>(form, "LabelFontSearch")->font().bold());

    widget<QPushButton>(form, "search_font_button")->click(); // cancelled: nothing changes
    QCOMPARE(host.search.name, QStringLiteral("Courier"));
    QCOMPARE(widget<QLabel>(form, "LabelFontSearch")->text(), QStringLiteral("Courier,14"));

    QCOMPARE(host.dialogs.initial_fonts.size(), 2);
    // The first dialog opens with Tahoma at 13 pixels, not with the Ariel the Host describes. The
    // second opens with the Courier chosen before, which shows that the dialog keeps its own last
    // font.
    QCOMPARE(host.dialogs.initial_fonts[0].family(), QStringLiteral("Tahoma"));
    QCOMPARE(host.dialogs.initial_fonts[0].pixelSize(), 13);
    QCOMPARE(host.dialogs.initial_fonts[1].family(), QStringLiteral("Courier"));
    // A search font does not touch the record, so Save stays disabled.
    QVERIFY(!host.save_button.isEnabled());
}

// unsaved is the state before the click, confirm tells whether the font or colour dialog is
// accepted, and colour selects the background button instead of the font button.
void TestOptionsAbout::editor_changes_keep_the_save_state_data() {
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("colour");
    QTest::addRow("font, no unsaved edits") << false << true << false;
    QTest::addRow("font, unsaved edits") << true << true << false;
    QTest::addRow("font cancelled, unsaved edits") << true << false << false;
    QTest::addRow("colour, no unsaved edits") << false << true << true;
    QTest::addRow("colour, unsaved edits") << true << true << true;
    QTest::addRow("colour cancelled, no unsaved edits") << false << false << true;
}

void TestOptionsAbout::editor_changes_keep_the_save_state() {
    QFETCH(bool, unsaved);
    QFETCH(bool, confirm);
    QFETCH(bool, colour);
    Host host;
    OptionsDialog form(host.dialogs, host.targets());
    form.show();
    // Set after show(), so the state under test is the one in force right before the click.
    if (unsaved)
        host.state.show_modified_state(host.session);
    else
        host.state.clear_modified();
    QFont chosen(QStringLiteral("Serif"), 11);
    chosen.setItalic(true);
    // Both queues are filled whichever button the row presses; the other one is just not used.
    host.dialogs.fonts = {confirm ? std::optional<QFont>(chosen) : std::nullopt};
    host.dialogs.colours = {confirm ? std::optional<QColor>(QColor(255, 255, 0)) : std::nullopt};

    (colour ? widget<QPushButton>(form, "editor_background_button")
            : widget<QPushButton>(form, "editor_font_button"))
        ->click();

    // In "font, no unsaved edits" the callback enables Save while the font is applied, yet the
    // button has to end up disabled. With unsaved edits it has to stay enabled, and the menu item
    // has to agree in both cases.
    QCOMPARE(host.save_button.isEnabled(), unsaved);
    QCOMPARE(host.save_action.isEnabled(), unsaved);
    // An accepted dialog applies exactly once; a cancelled one must not apply at all.
    QCOMPARE(host.applied, confirm ? 1 : 0);
    if (!confirm) {
        QCOMPARE(host.editor.name, QStringLiteral("Ariel"));
        QCOMPARE(host.background, 0xFFFFFF);
    } else if (colour) {
        // Yellow has red 255, green 255 and blue 0, which gives 0x00FFFF with red in the low byte.
        // The font passed along with it must be the old one.
        QCOMPARE(host.background, 0x00FFFF);
        QCOMPARE(host.editor.name, QStringLiteral("Ariel"));
        QCOMPARE(background_of(widget<QLabel>(form, "LabelColor")), QColor(255, 255, 0));
        // The font sample shows the editor's background too, so both labels change.
        QCOMPARE(background_of(widget<QLabel>(form, "LabelFontArt")), QColor(255, 255, 0));
    } else {
        QCOMPARE(host.editor.name, QStringLiteral("Serif"));
        QCOMPARE(host.editor.style, 2);
        QCOMPARE(host.editor.color, 255); // the font dialog has no colour: kept
        QCOMPARE(host.background, 0xFFFFFF);
        QCOMPARE(widget<QLabel>(form, "LabelFontArt")->text(), QStringLiteral("Serif,11"));
    }
}

void TestOptionsAbout::about_box_links_open_through_the_desktop() {
    RecordingDesktop desktop;
    AboutBox about(desktop);
    about.show();
    QCOMPARE(about.windowTitle(), QStringLiteral("About Halvedon"));
    QCOMPARE(about.size(), QSize(406, 293));
    QCOMPARE(widget<QLabel>(about, "Label1")->text(), QStringLiteral("Halvedon"));
    QCOMPARE(widget<QLabel>(about, "Labelv")->text(), QStringLiteral("Version 1.03"));
    QVERIFY(!widget<QLabel>(about, "Image1")->pixmap().isNull());
    QCOMPARE(widget<QLabel>(about, "Labelwww")->text(), QString::fromLatin1(halvedon_homepage));
    QCOMPARE(widget<QLabel>(about, "Labelmail")->text(), QString::fromLatin1(halvedon_mail));

    // QLabel has no click(), so mouse events are sent to it.
    QTest::mouseClick(widget<QLabel>(about, "Labelwww"), Qt::LeftButton);
    QTest::mouseClick(widget<QLabel>(about, "Labelmail"), Qt::LeftButton);
    // The list is compared as a whole, so order and number count: one entry per click. The mail
    // label shows the bare address, and mailto: is added only for opening.
    QCOMPARE(desktop.opened,
             (QList<QUrl>{QUrl(QString::fromLatin1(halvedon_homepage)),
                          QUrl(QStringLiteral("mailto:") + QString::fromLatin1(halvedon_mail))}));

    widget<QPushButton>(about, "ButtonCl")->click();
    QVERIFY(!about.isVisible());
}

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestOptionsAbout)
#include "tst_options_about.moc"
