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

    QLabel* LabelSpelling = nullptr;
    QPushButton* ButtonSpelling = nullptr;
    QMenu* MenuSpelling = nullptr;
    QAction* ActionSpellingOff = nullptr;
    // One per installed dictionary, its code as data.
    QList<QAction*> language_actions;

    // Puts the languages in use on show.
    void show_choice();

  private:
    void language_toggled();
    void off_chosen();
    Spelling& spelling_;
};
