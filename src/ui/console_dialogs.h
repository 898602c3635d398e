#pragma once

#include "ui/dialogs.h"

// Dialogs for a start without anyone at the screen (--screenshot): messages
// go to standard error, questions get their cautious answer and file, font
// colour and print dialogs are cancelled, so nothing waits and nothing is written
// on a guess.
class ConsoleDialogs : public Dialogs {
  public:
    void information(QWidget* parent, const QString& text) override;
    Answer question_yes_no(QWidget* parent, const QString& text) override;
    Answer question_yes_no_cancel(QWidget* parent, const QString& text) override;
    int choose(QWidget* parent, const QString& text, const QStringList& buttons) override;
    QString open_file_name(QWidget* parent, const QString& caption, const QString& dir,
                           const QString& filter) override;
    QString save_file_name(QWidget* parent, const QString& caption, const QString& dir,
                           const QString& filter, const QString& default_suffix) override;
    std::optional<QFont> font(QWidget* parent, const QFont& initial) override;
    std::optional<QColor> colour(QWidget* parent, const QColor& initial) override;
    bool print_setup(QWidget* parent, QPrinter& printer) override;
};
