/*
 * Answers the program's dialogs without opening a window: message and question texts go to
 * standard error, and each call returns at once with a value that means no choice was made.
 */
#include "ui/console_dialogs.h"

#include <cstdio>

namespace {

void say(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

} // namespace

void ConsoleDialogs::information(QWidget*, const QString& text) {
    say(text);
}

Dialogs::Answer ConsoleDialogs::question_yes_no(QWidget*, const QString& text) {
    say(text);
    // Not No, because EditState::save_or_ask() takes No as leave to drop the edits.
    return Answer::Closed;
}

Dialogs::Answer ConsoleDialogs::question_yes_no_cancel(QWidget*, const QString& text) {
    say(text);
    return Answer::Cancel;
}

int ConsoleDialogs::choose(QWidget*, const QString& text, const QStringList&) {
    say(text);
    // Matches no button index, so FileController::settle_unwritten() keeps the unwritten change.
    return -1;
}

QString ConsoleDialogs::open_file_name(QWidget*, const QString&, const QString&, const QString&) {
    return {};
}

QString ConsoleDialogs::save_file_name(QWidget*, const QString&, const QString&, const QString&,
                                       const QString&) {
    return {};
}

std::optional<QFont> ConsoleDialogs::font(QWidget*, const QFont&) {
    return std::nullopt;
}

std::optional<QColor> ConsoleDialogs::colour(QWidget*, const QColor&) {
    return std::nullopt;
}

bool ConsoleDialogs::print_setup(QWidget*, QPrinter&) {
    return false;
}
