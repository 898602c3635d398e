#pragma once

#include <QGroupBox>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class Spelling;

// The Options dialog's spelling choice: off, or any of the installed
// dictionaries (several at once). Says so when none is installed.
class SpellingOptions : public QGroupBox {
    Q_OBJECT
  public:
    SpellingOptions(Spelling& spelling, QWidget* parent);

    // Puts the languages in use on show.
    void show_choice();

  private:
    void language_toggled();
    void off_chosen();
    Spelling& spelling_;
    QLabel* choice_label_ = nullptr;
    QPushButton* languages_button_ = nullptr;
    QMenu* languages_menu_ = nullptr;
    QAction* off_action_ = nullptr;
    // One per installed dictionary, its code as data.
    QList<QAction*> language_actions_;
};
