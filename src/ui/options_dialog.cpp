#include "ui/options_dialog.h"

#include "store/workspace.h"
#include "ui/colours.h"
#include "ui/dialogs.h"
#include "ui/edit_state.h"
#include "ui/spelling_options.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

TFormOptions::TFormOptions(Dialogs& dialogs, OptionsTargets targets, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), targets_(std::move(targets)),
      last_font_(font_px(QStringLiteral("Tahoma"), 13)) {
    setObjectName(QStringLiteral("FormOptions"));
    setWindowTitle(tr("Options"));
    setFixedSize(431, 496);
    setFont(font_px(QStringLiteral("Arial"), 12));

    GroupBoxAutosave = group(tr("Autosave"), 20);
    CheckBoxAutosave = new QCheckBox(tr("Save the changes without asking "), GroupBoxAutosave);
    CheckBoxAutosave->setGeometry(16, 30, 360, 22);

    GroupBox1 = group(tr("Search panel font"), 120);
    LabelFontSearch = new QLabel(GroupBox1);
    LabelFontSearch->setGeometry(16, 24, 170, 36);
    ButtonFontSearch = button(GroupBox1, tr("Change font"));
    ButtonFontSearch->setAccessibleName(tr("Change search panel font"));
    ButtonFontColorSearch = colour_button(GroupBox1);
    ButtonFontColorSearch->setAccessibleName(tr("Change search panel font color"));

    GroupBoxFont = group(tr("Editor font"), 220);
    LabelFontArt = new QLabel(GroupBoxFont);
    LabelFontArt->setGeometry(16, 24, 170, 36);
    ButtonFontArt = button(GroupBoxFont, tr("Change font"));
    ButtonFontArt->setAccessibleName(tr("Change editor font"));
    ButtonFontColorArt = colour_button(GroupBoxFont);
    ButtonFontColorArt->setAccessibleName(tr("Change editor font color"));

    GroupBoxColor = group(tr("Editor background color"), 320);
    LabelColor = new QLabel(QStringLiteral("                "), GroupBoxColor);
    LabelColor->setGeometry(16, 35, 66, 15);
    ButtonColorArt = button(GroupBoxColor, tr("Change color"));
    ButtonColorArt->setAccessibleName(tr("Change editor background color"));

    ButtonOptClose = new QPushButton(tr("Close"), this);
    ButtonOptClose->setGeometry(169, 433, 90, 28);

    connect(CheckBoxAutosave, &QCheckBox::toggled, this, &TFormOptions::CheckBoxAutosaveClick);
    connect(ButtonFontSearch, &QPushButton::clicked, this, &TFormOptions::ButtonFontSearchClick);
    connect(ButtonFontColorSearch, &QPushButton::clicked, this,
            &TFormOptions::ButtonFontColorSearchClick);
    connect(ButtonFontArt, &QPushButton::clicked, this, &TFormOptions::ButtonFontArtClick);
    connect(ButtonFontColorArt, &QPushButton::clicked, this,
            &TFormOptions::ButtonFontColorArtClick);
    connect(ButtonColorArt, &QPushButton::clicked, this, &TFormOptions::ButtonColorArtClick);
    connect(ButtonOptClose, &QPushButton::clicked, this, &TFormOptions::ButtonOptCloseClick);
    if (targets_.apply_ignore_accents)
        build_search_group();
    if (targets_.at_hand)
        build_at_hand_group();
    if (targets_.spelling)
        build_spelling_group();
}

void TFormOptions::build_spelling_group() {
    const int y = ButtonOptClose->y() - 13; // where group_above_close puts a group
    setFixedSize(width(), height() + 80);
    ButtonOptClose->move(ButtonOptClose->x(), ButtonOptClose->y() + 80);
    GroupBoxSpelling = new SpellingOptions(*targets_.spelling, this);
    GroupBoxSpelling->setGeometry(17, y, 396, 70);
}

QGroupBox* TFormOptions::group_above_close(const QString& caption, int height) {
    const int y = ButtonOptClose->y() - 13;
    setFixedSize(width(), this->height() + height + 10);
    ButtonOptClose->move(ButtonOptClose->x(), ButtonOptClose->y() + height + 10);
    QGroupBox* box = group(caption, y);
    box->resize(box->width(), height);
    return box;
}

void TFormOptions::build_search_group() {
    GroupBoxSearch = group_above_close(tr("Search"), 52);
    CheckBoxIgnoreAccents = new QCheckBox(tr("Ignore accents (cafe finds Café)"), GroupBoxSearch);
    CheckBoxIgnoreAccents->setGeometry(16, 22, 370, 22);
    connect(CheckBoxIgnoreAccents, &QCheckBox::toggled, this,
            &TFormOptions::CheckBoxIgnoreAccentsClick);
}

void TFormOptions::CheckBoxIgnoreAccentsClick() {
    if (CheckBoxIgnoreAccents->isChecked() != targets_.ws->ignore_accents)
        targets_.apply_ignore_accents(CheckBoxIgnoreAccents->isChecked());
}

void TFormOptions::build_at_hand_group() {
    GroupBoxAtHand = group_above_close(tr("Always at hand"), 100);
    auto box = [this](const QString& caption, int y) {
        auto* b = new QCheckBox(caption, GroupBoxAtHand);
        b->setGeometry(16, y, 370, 22);
        connect(b, &QCheckBox::toggled, this, &TFormOptions::CheckBoxAtHandClick);
        return b;
    };
    CheckBoxCloseToTray = box(tr("Closing the window keeps Halvedon in the tray"), 22);
    CheckBoxReminders = box(tr("Remind me when a task turns yellow or red"), 46);
    CheckBoxAutostart = box(tr("Start Halvedon when I log in"), 70);
}

void TFormOptions::CheckBoxAtHandClick() {
    if (!targets_.apply_at_hand || !GroupBoxAtHand->isEnabled())
        return;
    targets_.apply_at_hand({CheckBoxCloseToTray->isChecked(), CheckBoxReminders->isChecked(),
                            CheckBoxAutostart->isChecked()});
}

QGroupBox* TFormOptions::group(const QString& caption, int y) {
    auto* box = new QGroupBox(caption, this);
    box->setGeometry(17, y, 396, 70);
    return box;
}

QPushButton* TFormOptions::button(QGroupBox* box, const QString& caption) {
    auto* b = new QPushButton(caption, box);
    b->setGeometry(290, 28, 90, 28);
    return b;
}

// The font dialog has no colour: a button beside the font's picks it.
QPushButton* TFormOptions::colour_button(QGroupBox* box) {
    QPushButton* b = button(box, tr("Font color"));
    b->move(194, 28);
    return b;
}

QString TFormOptions::sample_text(const FontSetting& font) {
    return QStringLiteral("%1,%2").arg(font.name).arg(font.size);
}

void TFormOptions::show_sample(QLabel* label, const FontSetting& font, const QColor& text,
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
void TFormOptions::show_search_sample(const FontSetting& font) {
    show_sample(LabelFontSearch, font, search_text_colour(font.color, palette()),
                palette().color(QPalette::Base));
}

void TFormOptions::show_editor_sample() {
    const FontSetting font = targets_.editor_font();
    const QPalette editor = editor_palette(font.color, targets_.editor_background(), palette());
    const QColor background = editor.color(QPalette::Base);
    show_sample(LabelFontArt, font, editor.color(QPalette::Text), background);
    QPalette p = LabelColor->palette();
    p.setColor(QPalette::Window, background);
    LabelColor->setAutoFillBackground(true);
    LabelColor->setPalette(p);
}

void TFormOptions::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TFormOptions::FormShow() {
    CheckBoxAutosave->setChecked(targets_.ws->autosave == 1);
    CheckBoxAutosaveClick();
    show_search_sample(targets_.search_font());
    show_editor_sample();
    if (CheckBoxIgnoreAccents)
        CheckBoxIgnoreAccents->setChecked(targets_.ws->ignore_accents);
    if (GroupBoxAtHand) {
        // Shown as they are, not applied again.
        GroupBoxAtHand->setEnabled(false);
        const AtHandChoices c = targets_.at_hand();
        CheckBoxCloseToTray->setChecked(c.close_to_tray);
        CheckBoxReminders->setChecked(c.reminders);
        CheckBoxAutostart->setChecked(c.autostart);
        GroupBoxAtHand->setEnabled(true);
    }
    if (GroupBoxSpelling)
        GroupBoxSpelling->show_choice();
}

void TFormOptions::CheckBoxAutosaveClick() {
    targets_.ws->autosave = CheckBoxAutosave->isChecked() ? 1 : 0;
}

void TFormOptions::ButtonFontSearchClick() {
    const std::optional<QFont> chosen = dialogs_.font(this, last_font_);
    if (!chosen)
        return;
    last_font_ = *chosen;
    const FontSetting font = setting_from_qfont(*chosen, targets_.search_font());
    targets_.apply_search_font(font);
    show_search_sample(font);
}

void TFormOptions::ButtonFontArtClick() {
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

std::optional<FontSetting> TFormOptions::font_in_picked_colour(FontSetting font) {
    const std::optional<QColor> chosen =
        dialogs_.colour(this, qcolor_from_bgr(quint32(font.color), palette()));
    if (!chosen)
        return std::nullopt;
    font.color = int(bgr_from_qcolor(*chosen));
    return font;
}

void TFormOptions::ButtonFontColorSearchClick() {
    if (const std::optional<FontSetting> font = font_in_picked_colour(targets_.search_font())) {
        targets_.apply_search_font(*font);
        show_search_sample(*font);
    }
}

void TFormOptions::ButtonFontColorArtClick() {
    keeping_edit_state([this] {
        if (const std::optional<FontSetting> font = font_in_picked_colour(targets_.editor_font())) {
            targets_.apply_editor_font(*font, targets_.editor_background());
            show_editor_sample();
        }
    });
}

void TFormOptions::ButtonColorArtClick() {
    keeping_edit_state([this] {
        const std::optional<QColor> chosen = dialogs_.colour(this, last_colour_);
        if (!chosen)
            return;
        last_colour_ = *chosen;
        targets_.apply_editor_font(targets_.editor_font(), int(bgr_from_qcolor(*chosen)));
        show_editor_sample();
    });
}

void TFormOptions::keeping_edit_state(const std::function<void()>& change) {
    EditState& state = *targets_.edit_state;
    const bool was_modified = state.modified();
    change();
    if (state.modified() == was_modified)
        return;
    if (was_modified)
        state.any_modification_to_buttons_display(*targets_.ws);
    else
        state.reset_all_modified_to_false();
}

void TFormOptions::ButtonOptCloseClick() {
    close();
}
