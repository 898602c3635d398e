#pragma once

#include "ui/dialogs.h"

#include <QList>
#include <QStringList>

#include <functional>

// Answers the program's dialogs from queues and records every text shown.
// A question with no scripted answer is noted in `unanswered` and closed, so
// a test can check that no unexpected box came up.
class ScriptedDialogs : public Dialogs {
  public:
    QStringList shown;      // every message and question text, in order
    QStringList unanswered; // questions asked with an empty answer queue
    QList<Answer> answers;
    QList<int> choices;     // answers of the choice boxes, button indexes (-1 = closed)
    QStringList file_names; // answers of the open and save dialogs ("" = cancel)
    QList<std::optional<QFont>> fonts;
    QList<std::optional<QColor>> colours;
    QStringList save_suffixes; // default suffix of each save dialog
    // Answers the print dialog: sets up the printer (a PDF file, say) and
    // says whether to print; none: cancelled.
    std::function<bool(QPrinter&)> print;
    // Runs while a message or question is up, to look at the window behind it.
    std::function<void(const QString&)> on_show;

    void information(QWidget*, const QString& text) override { note(text); }
    Answer question_yes_no(QWidget*, const QString& text) override { return next(text); }
    Answer question_yes_no_cancel(QWidget*, const QString& text) override { return next(text); }
    int choose(QWidget*, const QString& text, const QStringList&) override {
        note(text);
        if (choices.isEmpty()) {
            unanswered << text;
            return -1;
        }
        return choices.takeFirst();
    }
    QString open_file_name(QWidget*, const QString& caption, const QString&,
                           const QString&) override {
        return next_file(caption);
    }
    QString save_file_name(QWidget*, const QString& caption, const QString&, const QString&,
                           const QString& default_suffix) override {
        save_suffixes << default_suffix;
        return next_file(caption);
    }
    std::optional<QFont> font(QWidget*, const QFont&) override {
        return fonts.isEmpty() ? std::nullopt : fonts.takeFirst();
    }
    std::optional<QColor> colour(QWidget*, const QColor&) override {
        return colours.isEmpty() ? std::nullopt : colours.takeFirst();
    }
    bool print_setup(QWidget*, QPrinter& printer) override {
        if (!print) {
            unanswered << QStringLiteral("print");
            return false;
        }
        return print(printer);
    }

  private:
    void note(const QString& text) {
        shown << text;
        if (on_show)
            on_show(text);
    }
    Answer next(const QString& text) {
        note(text);
        if (answers.isEmpty()) {
            unanswered << text;
            return Answer::Closed;
        }
        return answers.takeFirst();
    }
    QString next_file(const QString& caption) {
        if (file_names.isEmpty()) {
            unanswered << caption;
            return {};
        }
        return file_names.takeFirst();
    }
};
