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
    LabelSpelling = new QLabel(this);
    LabelSpelling->setGeometry(16, 24, 260, 36);
    LabelSpelling->setWordWrap(true);
    ButtonSpelling = new QPushButton(tr("&Languages"), this);
    ButtonSpelling->setGeometry(290, 28, 90, 28);
    ButtonSpelling->setAccessibleName(tr("Spelling languages"));
    MenuSpelling = new QMenu(ButtonSpelling);
    ActionSpellingOff = MenuSpelling->addAction(tr("Off"));
    ActionSpellingOff->setCheckable(true);
    connect(ActionSpellingOff, &QAction::triggered, this, &SpellingOptions::off_chosen);
    MenuSpelling->addSeparator();
    for (const QString& code : spelling_.installed_codes()) {
        QAction* a = MenuSpelling->addAction(Spelling::language_name(code));
        a->setData(code);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, &SpellingOptions::language_toggled);
        language_actions << a;
    }
    ButtonSpelling->setMenu(MenuSpelling);
    ButtonSpelling->setEnabled(!language_actions.isEmpty());
    show_choice();
}

void SpellingOptions::show_choice() {
    const QStringList in_use = spelling_.checker().languages();
    ActionSpellingOff->setChecked(in_use.isEmpty());
    QStringList names;
    for (QAction* a : language_actions) {
        a->setChecked(in_use.contains(a->data().toString()));
        if (a->isChecked())
            names << a->text();
    }
    if (language_actions.isEmpty())
        LabelSpelling->setText(tr("No spelling dictionary is installed (for example the package "
                                  "hunspell-en-us)."));
    else if (names.isEmpty())
        LabelSpelling->setText(tr("Spelling: off"));
    else
        LabelSpelling->setText(tr("Spelling: %1").arg(names.join(QStringLiteral(", "))));
}

void SpellingOptions::language_toggled() {
    QStringList codes;
    for (QAction* a : language_actions)
        if (a->isChecked())
            codes << a->data().toString();
    spelling_.choose_languages(codes);
    show_choice();
}

void SpellingOptions::off_chosen() {
    spelling_.choose_languages({});
    show_choice();
}
