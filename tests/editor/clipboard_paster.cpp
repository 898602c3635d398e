// Halvedon's window in a process of its own for the X11 clipboard test:
// `clipboard_paster ROUTE` opens a note "one two three", selects "two", pastes
// by ROUTE (button, popup, ctrl+v, shift+insert), prints "pasted<TAB>hex of
// the body" and quits when a line arrives on its standard input.
#include "../common/test_window.h"
#include "widget_by_name.h"

#include <QAction>
#include <QApplication>
#include <QSocketNotifier>
#include <QTest>
#include <QTextEdit>

#include <cstdio>
#include <unistd.h>

namespace {

void select_two(QTextEdit& body) {
    QTextCursor cursor = body.textCursor();
    cursor.setPosition(4);
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    body.setTextCursor(cursor);
    body.setFocus();
}

void paste_by(MainWindow& form, const QString& route) {
    if (route == QLatin1String("button"))
        QTest::mouseClick(widget<QToolButton>(form, "paste_button"), Qt::LeftButton);
    else if (route == QLatin1String("popup"))
        widget<QAction>(form, "body_paste_action")->trigger();
    else if (route == QLatin1String("ctrl+v"))
        QTest::keyClick(widget<QTextEdit>(form, "body_edit"), Qt::Key_V, Qt::ControlModifier);
    else
        QTest::keyClick(widget<QTextEdit>(form, "body_edit"), Qt::Key_Insert, Qt::ShiftModifier);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (app.arguments().size() != 2) {
        std::fprintf(stderr, "usage: clipboard_paster button|popup|ctrl+v|shift+insert\n");
        return 1;
    }
    TestWindow win({"~^~^~^~note", "one two three"}, {}, Mode::Notes, QDate(2026, 3, 15));
    if (!QTest::qWaitForWindowExposed(win.w.get()))
        return 2;
    select_two(*widget<QTextEdit>(*win.w, "body_edit"));
    paste_by(*win.w, app.arguments().at(1));
    // Answered here, the test then reads the clipboard while this process
    // keeps running its event loop (it would serve the clipboard if it owned it).
    std::printf("pasted\t%s\n",
                widget<QTextEdit>(*win.w, "body_edit")->toPlainText().toUtf8().toHex().constData());
    std::fflush(stdout);
    QSocketNotifier quit(STDIN_FILENO, QSocketNotifier::Read);
    // exit, not quit: quit would first ask the window to close, and the
    // window asks whether to save the pasted edit.
    QObject::connect(&quit, &QSocketNotifier::activated, &app, [] { QCoreApplication::exit(0); });
    return QApplication::exec();
}
