#pragma once

#include <QApplication>
#include <QString>

#include <functional>
#include <utility>

// The program's application object. An exception that escapes an event
// handler (above all a failed allocation: a huge paste, a search over a huge
// list) ends that one event with a message instead of ending the program.
// Every write replaces a file whole, so the files keep what was last saved.
class GuardedApplication : public QApplication {
  public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // What tells the user; the program sets a message box, tests record the
    // text. The text also goes to the standard error stream, which needs no
    // memory.
    void set_failure_handler(std::function<void(const QString&)> handler) {
        on_failure_ = std::move(handler);
    }

  private:
    std::function<void(const QString&)> on_failure_;
    void report(const char* what, bool out_of_memory);
    bool reporting_ = false;
};

// What the user is told when an action failed with `what`.
QString failed_action_message(const char* what, bool out_of_memory);
