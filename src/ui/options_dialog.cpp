/*
 * Shows the options and applies each change the moment it is made, so closing has nothing left to
 * save and nothing is undone. Values are read and applied through targets_; the dialog itself
 * remembers just the last font and colour picked, as starting points for the next pick. The
 * constructor builds the fixed groups, stacks the optional ones above the close button and then
 * sets the tab order. Each show fills the controls afresh, and as that can set off the same
 * handlers as a click, the handlers have to cope with values that are merely being shown.
 */
#include "ui/options_dialog.h"

#include "store/session.h"
#include "ui/colours.h"
#include "ui/dialogs.h"
#include "ui/edit_state.h"
#include "ui/spelling_options.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <vector>

OptionsDialog::OptionsDialog(Dialogs& dialogs, OptionsTargets targets, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), targets_(std::move(targets)),
      last_font_(font_px(QStringLiteral("Tahoma"), 13)) {
    setObjectName(QStringLiteral("OptionsDialog"));
    setWindowTitle(tr("Options"));
    setFixedSize(431, 496);
    setFont(font_px(QStringLiteral("Arial"), 12));

    GroupBoxAutosave = group(tr("Autosave"), 20);
    GroupBoxAutosave->setObjectName(QStringLiteral("GroupBoxAutosave"));
    autosave_box = new QCheckBox(tr("Save the changes &without asking"), GroupBoxAutosave);
    autosave_box->setObjectName(QStringLiteral("autosave_box"));
    autosave_box->setGeometry(16, 30, 360, 22);

    GroupBox1 = group(tr("Search &panel font"), 120);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    LabelFontSearch = new QLabel(GroupBox1);
    LabelFontSearch->setObjectName(QStringLiteral("LabelFontSearch"));
    LabelFontSearch->setGeometry(16, 24, 170, 36);
    search_font_button = button(GroupBox1, tr("Change font"));
    search_font_button->setObjectName(QStringLiteral("search_font_button"));
    search_font_button->setAccessibleName(tr("Change search panel font"));
    search_font_colour_button = colour_button(GroupBox1);
    search_font_colour_button->setObjectName(QStringLiteral("search_font_colour_button"));
    search_font_colour_button->setAccessibleName(tr("Change search panel font color"));

    GroupBoxFont = group(tr("&Editor font"), 220);
    GroupBoxFont->setObjectName(QStringLiteral("GroupBoxFont"));
    LabelFontArt = new QLabel(GroupBoxFont);
    LabelFontArt->setObjectName(QStringLiteral("LabelFontArt"));
    LabelFontArt->setGeometry(16, 24, 170, 36);
    editor_font_button = button(GroupBoxFont, tr("Change font"));
    editor_font_button->setObjectName(QStringLiteral("editor_font_button"));
    editor_font_button->setAccessibleName(tr("Change editor font"));
    editor_font_colour_button = colour_button(GroupBoxFont);
    editor_font_colour_button->setObjectName(QStringLiteral("editor_font_colour_button"));
    editor_font_colour_button->setAccessibleName(tr("Change editor font color"));

    GroupBoxColor = group(tr("Editor &background color"), 320);
    GroupBoxColor->setObjectName(QStringLiteral("GroupBoxColor"));
    LabelColor = new QLabel(QStringLiteral("                "), GroupBoxColor);
    LabelColor->setObjectName(QStringLiteral("LabelColor"));
    LabelColor->setGeometry(16, 35, 66, 15);
    LabelColor->setAccessibleName(tr("Editor background color sample"));
    editor_background_button = button(GroupBoxColor, tr("Change color"));
    editor_background_button->setObjectName(QStringLiteral("editor_background_button"));
    editor_background_button->setAccessibleName(tr("Change editor background color"));

    close_button = new QPushButton(tr("&Close"), this);
    close_button->setObjectName(QStringLiteral("close_button"));
    close_button->setGeometry(169, 433, 90, 28);

    connect(autosave_box, &QCheckBox::toggled, this, &OptionsDialog::autosave_clicked);
    connect(search_font_button, &QPushButton::clicked, this, &OptionsDialog::search_font_clicked);
    connect(search_font_colour_button, &QPushButton::clicked, this,
            &OptionsDialog::search_font_colour_clicked);
    connect(editor_font_button, &QPushButton::clicked, this, &OptionsDialog::editor_font_clicked);
    connect(editor_font_colour_button, &QPushButton::clicked, this,
            &OptionsDialog::editor_font_colour_clicked);
    connect(editor_background_button, &QPushButton::clicked, this,
            &OptionsDialog::editor_background_clicked);
    connect(close_button, &QPushButton::clicked, this, &OptionsDialog::close_clicked);
    // The optional groups are added from the top down, so the order of these three blocks is their
    // order on screen. A target left empty leaves its group unbuilt, which first_show tests before
    // filling it.
    if (targets_.apply_ignore_accents)
        build_search_group();
    if (targets_.at_hand)
        build_at_hand_group();
    if (targets_.spelling)
        build_spelling_group();
    // Comes last because it walks the controls that exist by now; one made later would be missing
    // from the order.
    order_tab_chain();
}

// Tab goes as one reads: row by row from the top, left to right in a row,
// whatever order the controls were made in.
void OptionsDialog::order_tab_chain() {
    struct Stop {
        QWidget* widget;
        QPoint at;
    };
    std::vector<Stop> stops;
    // Finds controls at any depth, those inside the group boxes included. Their positions are
    // mapped to the dialog, since a control's own position counts from its group box and could not
    // be compared across groups.
    for (QWidget* w : findChildren<QWidget*>())
        if (w->window() == this && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            stops.push_back({w, w->mapTo(this, QPoint(0, 0))});
    // The rows are cut from neighbouring entries below, which works only on a list sorted by top.
    std::sort(stops.begin(), stops.end(),
              [](const Stop& a, const Stop& b) { return a.at.y() < b.at.y(); });
    // Controls whose tops lie within a few pixels share a row.
    constexpr int row_tolerance = 12;
    for (auto row = stops.begin(); row != stops.end();) {
        // The distance counts from the row's first control, not from the previous one: tops at 0,
        // 10 and 20 give one row of 0 and 10 and another of 20. The first control is at distance 0
        // from itself, so end always lies beyond row and the loop advances.
        auto end = std::find_if(row, stops.end(), [&](const Stop& s) {
            return s.at.y() - row->at.y() > row_tolerance;
        });
        // Both search font buttons have their top at 148. The colour button at x 211 therefore
        // comes before the font button at x 307, though it was made after it.
        std::stable_sort(row, end,
                         [](const Stop& a, const Stop& b) { return a.at.x() < b.at.x(); });
        row = end;
    }
    for (std::size_t i = 1; i < stops.size(); ++i)
        setTabOrder(stops[i - 1].widget, stops[i].widget);
}

// Does the steps of group_above_close by hand, because SpellingOptions is its own widget and not a
// box made by group(). The 80 is the group's height of 70 plus a gap of 10.
void OptionsDialog::build_spelling_group() {
    const int y = close_button->y() - 13; // where group_above_close puts a group
    setFixedSize(width(), height() + 80);
    close_button->move(close_button->x(), close_button->y() + 80);
    GroupBoxSpelling = new SpellingOptions(*targets_.spelling, this);
    GroupBoxSpelling->setGeometry(17, y, 396, 70);
}

// Puts a group where the close button was and moves the button down by the group's height plus 10,
// with the dialog growing as much. With the button at 433, a group of 52 lands at 420, the button
// goes to 495 and the next group starts at 482, 10 below the first one's end. y has to be read
// before the button moves.
QGroupBox* OptionsDialog::group_above_close(const QString& caption, int height) {
    const int y = close_button->y() - 13;
    // The parameter hides the dialog's own height(), hence this->.
    setFixedSize(width(), this->height() + height + 10);
    close_button->move(close_button->x(), close_button->y() + height + 10);
    QGroupBox* box = group(caption, y);
    box->resize(box->width(), height);
    return box;
}

void OptionsDialog::build_search_group() {
    GroupBoxSearch = group_above_close(tr("Search"), 52);
    GroupBoxSearch->setObjectName(QStringLiteral("GroupBoxSearch"));
    ignore_accents_box = new QCheckBox(tr("&Ignore accents (cafe finds Café)"), GroupBoxSearch);
    ignore_accents_box->setObjectName(QStringLiteral("ignore_accents_box"));
    ignore_accents_box->setGeometry(16, 22, 370, 22);
    connect(ignore_accents_box, &QCheckBox::toggled, this, &OptionsDialog::ignore_accents_clicked);
}

// Setting the box in first_show also ends up here; the comparison keeps a value that is only being
// shown from being applied again. The callback needs no test, since the box exists only when it is
// set.
void OptionsDialog::ignore_accents_clicked() {
    if (ignore_accents_box->isChecked() != targets_.session->ignore_accents)
        targets_.apply_ignore_accents(ignore_accents_box->isChecked());
}

void OptionsDialog::build_at_hand_group() {
    GroupBoxAtHand = group_above_close(tr("Always at hand"), 100);
    GroupBoxAtHand->setObjectName(QStringLiteral("GroupBoxAtHand"));
    auto box = [this](const QString& caption, int y) {
        auto* b = new QCheckBox(caption, GroupBoxAtHand);
        b->setGeometry(16, y, 370, 22);
        connect(b, &QCheckBox::toggled, this, &OptionsDialog::at_hand_clicked);
        return b;
    };
    close_to_tray_box = box(tr("Closing the window keeps Halvedon in the &tray"), 22);
    close_to_tray_box->setObjectName(QStringLiteral("close_to_tray_box"));
    reminders_box = box(tr("&Remind me when a task turns yellow or red"), 46);
    reminders_box->setObjectName(QStringLiteral("reminders_box"));
    autostart_box = box(tr("&Start Halvedon when I log in"), 70);
    autostart_box->setObjectName(QStringLiteral("autostart_box"));
}

// Hands over all three choices whichever box was toggled. A disabled group means first_show is
// still filling the boxes: with tray and reminders stored as on, the first setChecked on fresh
// boxes would otherwise apply tray on and reminders off.
void OptionsDialog::at_hand_clicked() {
    if (!targets_.apply_at_hand || !GroupBoxAtHand->isEnabled())
        return;
    targets_.apply_at_hand(
        {close_to_tray_box->isChecked(), reminders_box->isChecked(), autostart_box->isChecked()});
}

// The height of 70 suits the fixed groups; group_above_close replaces it with its own.
QGroupBox* OptionsDialog::group(const QString& caption, int y) {
    auto* box = new QGroupBox(caption, this);
    box->setGeometry(17, y, 396, 70);
    return box;
}

QPushButton* OptionsDialog::button(QGroupBox* box, const QString& caption) {
    auto* b = new QPushButton(caption, box);
    b->setGeometry(290, 28, 90, 28);
    return b;
}

// The font dialog has no colour: a button beside the font's picks it.
QPushButton* OptionsDialog::colour_button(QGroupBox* box) {
    QPushButton* b = button(box, tr("Font color"));
    // Ends at 284, just short of the font button at 290, and starts after the sample label, which
    // ends at 186.
    b->move(194, 28);
    return b;
}

QString OptionsDialog::sample_text(const FontSetting& font) {
    return QStringLiteral("%1,%2").arg(font.name).arg(font.size);
}

// A label does not paint its own background by default, so the fill has to be switched on for the
// Window colour to show.
void OptionsDialog::show_sample(QLabel* label, const FontSetting& font, const QColor& text,
                                const QColor& background) {
    label->setText(sample_text(font));
    label->setFont(qfont_from_setting(font));
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Window, background);
    label->setPalette(p);
}

// The samples look as the list and the body editor will, theme included.
void OptionsDialog::show_search_sample(const FontSetting& font) {
    show_sample(LabelFontSearch, font, search_text_colour(font.color, palette()),
                palette().color(QPalette::Base));
}

// Reads the font and background back through targets_, so a change must be applied before this is
// called. The search sample differs: it is given its font.
void OptionsDialog::show_editor_sample() {
    const FontSetting font = targets_.editor_font();
    const QPalette editor = editor_palette(font.color, targets_.editor_background(), palette());
    const QColor background = editor.color(QPalette::Base);
    show_sample(LabelFontArt, font, editor.color(QPalette::Text), background);
    QPalette p = LabelColor->palette();
    p.setColor(QPalette::Window, background);
    LabelColor->setAutoFillBackground(true);
    LabelColor->setPalette(p);
}

// Runs at every show, not just the first, so a dialog opened again shows the present settings.
void OptionsDialog::showEvent(QShowEvent* event) {
    first_show();
    QDialog::showEvent(event);
}

void OptionsDialog::first_show() {
    autosave_box->setChecked(targets_.session->autosave);
    autosave_clicked();
    show_search_sample(targets_.search_font());
    show_editor_sample();
    if (ignore_accents_box)
        ignore_accents_box->setChecked(targets_.session->ignore_accents);
    if (GroupBoxAtHand) {
        // Shown as they are, not applied again.
        GroupBoxAtHand->setEnabled(false);
        const AtHandChoices c = targets_.at_hand();
        close_to_tray_box->setChecked(c.close_to_tray);
        reminders_box->setChecked(c.reminders);
        autostart_box->setChecked(c.autostart);
        GroupBoxAtHand->setEnabled(true);
    }
    if (GroupBoxSpelling)
        GroupBoxSpelling->show_choice();
}

void OptionsDialog::autosave_clicked() {
    targets_.session->autosave = autosave_box->isChecked();
}

// The dialog opens on the font last picked here, for the list or the editor alike, not on the one
// in use. A QFont holds no colour, so the present setting is passed along with it.
void OptionsDialog::search_font_clicked() {
    const std::optional<QFont> chosen = dialogs_.font(this, last_font_);
    if (!chosen)
        return;
    last_font_ = *chosen;
    const FontSetting font = setting_from_qfont(*chosen, targets_.search_font());
    targets_.apply_search_font(font);
    show_search_sample(font);
}

void OptionsDialog::editor_font_clicked() {
    keeping_edit_state([this] {
        const std::optional<QFont> chosen = dialogs_.font(this, last_font_);
        if (!chosen)
            return;
        last_font_ = *chosen;
        const FontSetting font = setting_from_qfont(*chosen, targets_.editor_font());
        targets_.apply_editor_font(font, targets_.editor_background());
        show_editor_sample();
    });
}

// Changes the colour in its own copy of the setting and applies nothing; the caller does that. A
// cancelled pick gives nullopt, and the callers then leave everything as it was.
std::optional<FontSetting> OptionsDialog::font_in_picked_colour(FontSetting font) {
    const std::optional<QColor> chosen =
        dialogs_.colour(this, qcolor_from_bgr(quint32(font.color), palette()));
    if (!chosen)
        return std::nullopt;
    font.color = int(bgr_from_qcolor(*chosen));
    return font;
}

void OptionsDialog::search_font_colour_clicked() {
    if (const std::optional<FontSetting> font = font_in_picked_colour(targets_.search_font())) {
        targets_.apply_search_font(*font);
        show_search_sample(*font);
    }
}

void OptionsDialog::editor_font_colour_clicked() {
    keeping_edit_state([this] {
        if (const std::optional<FontSetting> font = font_in_picked_colour(targets_.editor_font())) {
            targets_.apply_editor_font(*font, targets_.editor_background());
            show_editor_sample();
        }
    });
}

void OptionsDialog::editor_background_clicked() {
    keeping_edit_state([this] {
        const std::optional<QColor> chosen = dialogs_.colour(this, last_colour_);
        if (!chosen)
            return;
        last_colour_ = *chosen;
        // Font and background are applied by one call, so the present font goes along unchanged.
        targets_.apply_editor_font(targets_.editor_font(), int(bgr_from_qcolor(*chosen)));
        show_editor_sample();
    });
}

// Runs a change to the editor's looks and puts the modified state back if the change flipped it.
// Without this, a record nobody touched could count as edited after a new font, or a real edit
// could lose its mark. The state is noted before the change, which includes the time the picker is
// open.
void OptionsDialog::keeping_edit_state(const std::function<void()>& change) {
    EditState& state = *targets_.edit_state;
    const bool was_modified = state.modified();
    change();
    if (state.modified() == was_modified)
        return;
    if (was_modified)
        state.show_modified_state(*targets_.session);
    else
        state.clear_modified();
}

void OptionsDialog::close_clicked() {
    close();
}
