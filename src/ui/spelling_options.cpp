/*
 * Shows the installed spelling dictionaries as checkable entries in a button's menu, with a label
 * that sums up the choice. The menu is built once, in the constructor. A click hands the resulting
 * list of codes to Spelling, and show_choice then reads the languages back from the checker, so
 * the checks and the label follow what the checker reports and not the click itself.
 */
#include "ui/spelling_options.h"

#include "editor/spell_checker.h"
#include "ui/spelling.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>

SpellingOptions::SpellingOptions(Spelling& spelling, QWidget* parent)
    : QGroupBox(tr("Spelling"), parent), spelling_(spelling) {
    setObjectName(QStringLiteral("GroupBoxSpelling"));
    choice_label_ = new QLabel(this);
    choice_label_->setObjectName(QStringLiteral("spelling_choice_label"));
    choice_label_->setGeometry(16, 24, 260, 36);
    choice_label_->setWordWrap(true);
    languages_button_ = new QPushButton(tr("&Languages"), this);
    languages_button_->setObjectName(QStringLiteral("spelling_languages_button"));
    languages_button_->setGeometry(290, 28, 90, 28);
    languages_button_->setAccessibleName(tr("Spelling languages"));
    languages_menu_ = new QMenu(languages_button_);
    off_action_ = languages_menu_->addAction(tr("Off"));
    off_action_->setObjectName(QStringLiteral("spelling_off_action"));
    off_action_->setCheckable(true);
    // QAction sends triggered for a user's click but not for setChecked, so show_choice can set
    // the checks without starting another choice.
    connect(off_action_, &QAction::triggered, this, &SpellingOptions::off_chosen);
    languages_menu_->addSeparator();
    for (const QString& code : spelling_.installed_codes()) {
        QAction* a = languages_menu_->addAction(Spelling::language_name(code));
        a->setData(code);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, &SpellingOptions::language_toggled);
        language_actions_ << a;
    }
    languages_button_->setMenu(languages_menu_);
    languages_button_->setEnabled(!language_actions_.isEmpty());
    show_choice();
}

void SpellingOptions::show_choice() {
    const QStringList in_use = spelling_.checker().languages();
    // Clicking Off while spelling is already off makes Qt uncheck it; this checks it again.
    off_action_->setChecked(in_use.isEmpty());
    QStringList names;
    for (QAction* a : language_actions_) {
        a->setChecked(in_use.contains(a->data().toString()));
        if (a->isChecked())
            names << a->text();
    }
    if (language_actions_.isEmpty())
        choice_label_->setText(tr("No spelling dictionary is installed (for example the package "
                                  "hunspell-en-us)."));
    else if (names.isEmpty())
        choice_label_->setText(tr("Spelling: off"));
    else
        choice_label_->setText(tr("Spelling: %1").arg(names.join(QStringLiteral(", "))));
}

// Qt flips the clicked entry before this runs, so the checks already give the new choice.
// Unchecking the last language passes an empty list, the same as Off.
void SpellingOptions::language_toggled() {
    QStringList codes;
    for (QAction* a : language_actions_)
        if (a->isChecked())
            codes << a->data().toString();
    spelling_.choose_languages(codes);
    show_choice();
}

void SpellingOptions::off_chosen() {
    spelling_.choose_languages({});
    show_choice();
}
