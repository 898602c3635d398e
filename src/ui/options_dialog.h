#pragma once

#include "app/startup.h"
#include "ui/at_hand.h"

#include <QColor>
#include <QDialog>
#include <QFont>

#include <functional>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class Dialogs;
class EditState;
class Spelling;
class SpellingOptions;
struct Session;

// What the Options dialog reads and changes in the main window. The apply
// functions put a font (and the editor background, a 0x00BBGGRR word) on
// show at once; the window keeps them for the settings file at close.
struct OptionsTargets {
    Session* session = nullptr;
    EditState* edit_state = nullptr;
    std::function<FontSetting()> search_font;
    std::function<void(const FontSetting&)> apply_search_font;
    std::function<FontSetting()> editor_font;
    std::function<int()> editor_background;
    std::function<void(const FontSetting&, int)> apply_editor_font;
    // Search ignoring accents (its state is session->ignore_accents).
    std::function<void(bool)> apply_ignore_accents;
    // Tray, reminders and login; no group when the window runs without them.
    std::function<AtHandChoices()> at_hand;
    std::function<void(const AtHandChoices&)> apply_at_hand;
    // The spelling languages; no group when the window has no spelling.
    Spelling* spelling = nullptr;
};

// The Options dialog: autosave, the search panel font and its colour, the
// editor font and its colour, the editor background, and how search compares. Every change applies
// at once; there is no Cancel.
class OptionsDialog : public QDialog {
    Q_OBJECT
  public:
    OptionsDialog(Dialogs& dialogs, OptionsTargets targets, QWidget* parent = nullptr);

    // The sample text of a font: its name, a comma and its size in points.
    static QString sample_text(const FontSetting& font);

  public slots:
    void first_show();
    void autosave_clicked();
    void search_font_clicked();
    void editor_font_clicked();
    void search_font_colour_clicked();
    void editor_font_colour_clicked();
    void editor_background_clicked();
    void close_clicked();
    void at_hand_clicked();
    void ignore_accents_clicked();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QGroupBox* GroupBoxAutosave = nullptr;
    QCheckBox* autosave_box = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* LabelFontSearch = nullptr;
    QPushButton* search_font_button = nullptr;
    QPushButton* search_font_colour_button = nullptr;
    QGroupBox* GroupBoxFont = nullptr;
    QLabel* LabelFontArt = nullptr;
    QPushButton* editor_font_button = nullptr;
    QPushButton* editor_font_colour_button = nullptr;
    QGroupBox* GroupBoxColor = nullptr;
    QLabel* LabelColor = nullptr;
    QPushButton* editor_background_button = nullptr;
    QPushButton* close_button = nullptr;
    QGroupBox* GroupBoxSearch = nullptr;
    QCheckBox* ignore_accents_box = nullptr;
    QGroupBox* GroupBoxAtHand = nullptr;
    QCheckBox* close_to_tray_box = nullptr;
    QCheckBox* reminders_box = nullptr;
    QCheckBox* autostart_box = nullptr;
    SpellingOptions* GroupBoxSpelling = nullptr;

    void order_tab_chain();
    void build_search_group();
    void build_at_hand_group();
    // A new group of `height` above the Close button, the dialog grown for it.
    QGroupBox* group_above_close(const QString& caption, int height);
    void build_spelling_group();
    QGroupBox* group(const QString& caption, int y);
    QPushButton* button(QGroupBox* box, const QString& caption);
    QPushButton* colour_button(QGroupBox* box);
    void show_sample(QLabel* label, const FontSetting& font, const QColor& text,
                     const QColor& background);
    void show_search_sample(const FontSetting& font);
    void show_editor_sample();
    // `font` in the colour the user picks; nothing when the dialog is cancelled.
    std::optional<FontSetting> font_in_picked_colour(FontSetting font);
    // Runs `change` and then puts the Save button back as it was before.
    void keeping_edit_state(const std::function<void()>& change);

    Dialogs& dialogs_;
    OptionsTargets targets_;
    QFont last_font_;
    QColor last_colour_ = Qt::white;
};
