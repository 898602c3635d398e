/*
 * Throws exceptions out of an event handler and out of a timer slot while the event loop runs,
 * then checks the texts handed to the failure handler and that later events still arrive. main
 * builds the application object itself instead of leaving it to a QTest macro, because the tests
 * need a GuardedApplication to set that handler on. The texts gather in shown_, which init empties
 * before a test.
 */
#include "ui/guarded_application.h"

#include <QTest>
#include <QTimer>

#include <new>
#include <stdexcept>

// An exception out of an event handler, a failed allocation above all, is
// told to the user and the program goes on.

namespace {

class Thrower : public QObject {
  public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User)
            throw std::bad_alloc();
        if (e->type() == QEvent::Type(QEvent::User + 1))
            throw std::runtime_error("broken");
        return QObject::event(e);
    }
};

GuardedApplication* app() {
    // The cast is unchecked; it holds because main creates a GuardedApplication before the tests
    // run.
    return static_cast<GuardedApplication*>(QCoreApplication::instance());
}

} // namespace

class TestGuardedApplication : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        shown_.clear();
        app()->set_failure_handler([this](const QString& text) { shown_ << text; });
    }
    // The handler captured this, so it is taken away again when a test ends.
    void cleanup() { app()->set_failure_handler(nullptr); }
    void failed_event_is_told_and_the_loop_goes_on();
    void failed_timer_handler_is_told();

  private:
    QStringList shown_;
};

void TestGuardedApplication::failed_event_is_told_and_the_loop_goes_on() {
    Thrower thrower;
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::Type(QEvent::User + 1)));
    bool later = false;
    // The timer fires only from the event loop, so later turns true only if the loop outlived the
    // two throws.
    QTimer::singleShot(0, [&later] { later = true; });
    QTRY_VERIFY(later);
    QCOMPARE(shown_.size(), 2);
    QCOMPARE(shown_[0], "Halvedon ran out of memory and stopped the last action. Your files hold "
                        "what was last saved.");
    QVERIFY2(shown_[1].startsWith("Halvedon met an error (broken)"), qPrintable(shown_[1]));
}

// A handler run by a timer, as the search runs after a keystroke.
void TestGuardedApplication::failed_timer_handler_is_told() {
    int runs = 0;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&runs] {
        // Only the first run throws. Reaching a second run shows that the timer still fires after
        // the exception, and the single text shows that the good runs reported nothing.
        if (++runs == 1)
            throw std::bad_alloc();
    });
    timer.start();
    QTRY_VERIFY(runs >= 2);
    timer.stop();
    QCOMPARE(shown_.size(), 1);
    QVERIFY(shown_[0].startsWith("Halvedon ran out of memory"));
}

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    TestGuardedApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_guarded_application.moc"
