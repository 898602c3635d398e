/*
 * Catches what event handlers throw at the one point where Qt delivers events, and turns it into a
 * message. notify sorts the exception and calls report, which writes to stderr first and then
 * passes the text to the handler, if one is set.
 */
#include "ui/guarded_application.h"

#include <cstdio>
#include <exception>
#include <new>

#include <QCoreApplication>

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        report("out of memory", true);
    } catch (const std::exception& e) {
        report(e.what(), false);
    } catch (...) {
        report("unknown exception", false);
    }
    return false;
}

void GuardedApplication::report(const char* what, bool out_of_memory) {
    std::fprintf(stderr, "halvedon: an action failed: %s\n", what);
    // A failure while the message is up is only written to the error stream.
    if (reporting_ || !on_failure_)
        return;
    // A message box runs its own event loop, so events pass through notify again while the handler
    // is still working. The flag stops a second failure there from opening another message.
    // Exceptions from the handler are caught below, so the reset is reached.
    reporting_ = true;
    try {
        on_failure_(failed_action_message(what, out_of_memory));
    } catch (...) {
        std::fprintf(stderr, "halvedon: the message could not be shown\n");
    }
    reporting_ = false;
}

QString failed_action_message(const char* what, bool out_of_memory) {
    const QString start =
        out_of_memory
            ? QCoreApplication::translate("GuardedApplication", "Halvedon ran out of memory")
            : QCoreApplication::translate("GuardedApplication", "Halvedon met an error (%1)")
                  .arg(QString::fromLocal8Bit(what));
    return start + QCoreApplication::translate(
                       "GuardedApplication",
                       " and stopped the last action. Your files hold what was last "
                       "saved.");
}
