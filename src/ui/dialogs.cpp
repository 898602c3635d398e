/*
 * Shows the program's messages, questions and choosers as Qt dialogs and turns their results into
 * the plain values of the Dialogs interface. The message boxes share one title, and both standard
 * questions go through ask(), which maps the pressed button to an Answer. A cancelled chooser
 * gives an empty string, no value or false, so callers must test the result before using it.
 */
#include "ui/dialogs.h"

#include "app/file_commands.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace {

QString title() {
    return application_title();
}

Dialogs::Answer ask(QWidget* parent, const QString& text, QMessageBox::StandardButtons buttons) {
    QMessageBox box(QMessageBox::Question, title(), text, buttons, parent);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // The box can end without a button. That is kept apart from No, so a caller can leave its
    // state as it was.
    if (clicked == nullptr)
        return Dialogs::Answer::Closed;
    switch (box.standardButton(clicked)) {
    case QMessageBox::Yes:
        return Dialogs::Answer::Yes;
    case QMessageBox::No:
        return Dialogs::Answer::No;
    case QMessageBox::Cancel:
        return Dialogs::Answer::Cancel;
    default:
        return Dialogs::Answer::Closed;
    }
}

} // namespace

void QtDialogs::information(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, title(), text, QMessageBox::Ok);
}

Dialogs::Answer QtDialogs::question_yes_no(QWidget* parent, const QString& text) {
    return ask(parent, text, QMessageBox::Yes | QMessageBox::No);
}

Dialogs::Answer QtDialogs::question_yes_no_cancel(QWidget* parent, const QString& text) {
    const Answer answer =
        ask(parent, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Callers of this question are promised Yes, No or Cancel, so a closed box is folded into
    // Cancel.
    return answer == Answer::Closed ? Answer::Cancel : answer;
}

int QtDialogs::choose(QWidget* parent, const QString& text, const QStringList& buttons) {
    QMessageBox box(QMessageBox::Question, title(), text, QMessageBox::NoButton, parent);
    // Kept in the order of `buttons`, since the box may arrange its buttons differently on screen;
    // the position here is the index returned.
    QList<QAbstractButton*> added;
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        const bool last = i == buttons.size() - 1;
        added << box.addButton(buttons[i],
                               last ? QMessageBox::RejectRole : QMessageBox::ActionRole);
    }
    // An empty list has no first or last element to take. With three buttons, Enter presses index
    // 0 and Escape index 2.
    if (!added.isEmpty()) {
        box.setDefaultButton(qobject_cast<QPushButton*>(added.constFirst()));
        box.setEscapeButton(added.constLast());
    }
    box.exec();
    // indexOf() gives -1 when no button was clicked.
    return int(added.indexOf(box.clickedButton()));
}

QString QtDialogs::open_file_name(QWidget* parent, const QString& caption, const QString& dir,
                                  const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString QtDialogs::save_file_name(QWidget* parent, const QString& caption, const QString& dir,
                                  const QString& filter, const QString& default_suffix) {
    // A dialog object instead of the static getSaveFileName(), because the default suffix can only
    // be set on an object.
    QFileDialog dialog(parent, caption, dir, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(default_suffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setSizeGripEnabled(true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

std::optional<QFont> QtDialogs::font(QWidget* parent, const QFont& initial) {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, parent);
    // A cancelled getFont() returns the initial font, so only the flag tells a cancel from
    // choosing the same font again.
    if (!ok)
        return std::nullopt;
    return chosen;
}

std::optional<QColor> QtDialogs::colour(QWidget* parent, const QColor& initial) {
    const QColor chosen = QColorDialog::getColor(initial, parent);
    // getColor() reports a cancel as an invalid colour.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

bool QtDialogs::print_setup(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}
