/*
 * Drives the tray menu and the new-note request against a test window and reads the results back
 * from the window, its stored lists and the dialogs it showed. Each test builds its own window
 * over the same task list and fixed date, so no test depends on what another left behind. The tray
 * tests first call install_at_hand and then trigger menu actions found by object name, while the
 * request test talks to the window directly. The last two tests exclude each other: whether the
 * platform offers a tray decides which one runs and which one skips.
 */
#include "app/instance_message.h"
#include "test_window.h"
#include "ui/at_hand.h"
#include "ui/quick_note_dialog.h"
#include "ui/tray.h"
#include "widget_by_name.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSystemTrayIcon>
#include <QtTest>

// The tray's menu and counts on the offscreen platform; the icon itself only
// where Qt offers a tray.
class TestTray : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void menu_counts_and_commands();
    void add_note_from_the_tray_follows_the_shell_rules();
    void new_note_request_opens_one_dialog();
    void without_a_tray_closing_still_closes();
    void icon_shows_where_the_desktop_has_a_tray();

  private:
    QTemporaryDir config_;
};

namespace {

const QDate today(2026, 3, 10);
// Three of these four tasks count on that date. "pay rent" is the red one: marking it done in the
// menu test takes red from 1 to 0 and leaves yellow at 2.
const QStringList tasks{"~^~^~^~pay rent~-~-~-~20260312,,,5,2,0,0,0,0,0,,,,,,",
                        "~^~^~^~passport~-~-~-~20260320,,,15,3,0,0,0,0,0,,,,,,",
                        "~^~^~^~mum~-~-~-~20260314,,,5,3,0,0,0,0,0,,,,,,",
                        "~^~^~^~taxes~-~-~-~20260301,,,5,2,1,1,1,3,0,,,,,,"};

QStringList texts(const QMenu* menu) {
    QStringList out;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator())
            out << a->text();
    return out;
}

} // namespace

void TestTray::initTestCase() {
    // Must run before the first window exists, so that settings looked up under XDG_CONFIG_HOME
    // land in the temporary folder and not in the user's own.
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    qunsetenv("DBUS_SESSION_BUS_ADDRESS"); // no notifications from here
}

void TestTray::menu_counts_and_commands() {
    TestWindow t({"~^~^~^~alpha"}, tasks, Mode::Notes, today);
    AtHand* at_hand = install_at_hand(*t.w, t.session(), {});
    HalvedonTray& tray = at_hand->tray();
    // Polls, since the counts need not be there as soon as the tray is installed.
    QTRY_COMPARE(tray.tool_tip(), "Halvedon: 1 red and 2 yellow tasks today");
    QCOMPARE(texts(tray.menu()), (QStringList{"Halvedon: 1 red and 2 yellow tasks today", "&Show",
                                              "S&earch…", "&Add note…", "&Quit"}));
    QVERIFY(!widget<QAction>(*tray.menu(), "tray_counts_action")->isEnabled());
    // A task marked done (the list changes as a save changes it) takes its count away.
    t.w.session().tasks.apply([](LineStore& lines, DbChange& change) {
        // The change record has to describe this edit exactly. With four lines, one removed and
        // two appended leave five, so appended_from is 5 - 2 = 3, an index into the list after the
        // removal.
        lines.removeAt(0);
        lines << "~^~^~^~pay rent~-~-~-~20260312,,,5,2,1,1,1,3,2,,,,,,"
              << "";
        change.removed_at = 0;
        change.removed_count = 1;
        change.appended_from = lines.size() - 2;
    });
    // Asking for the check directly lets the next line compare at once instead of polling.
    at_hand->check();
    QCOMPARE(tray.tool_tip(), "Halvedon: 0 red and 2 yellow tasks today");
    // Hidden first, so the search action has to bring the window back as well as move the focus.
    t.w->hide();
    widget<QAction>(*tray.menu(), "tray_search_action")->trigger();
    QVERIFY(t.w->isVisible());
    QCOMPARE(t.w->focusWidget(), widget<QLineEdit>(*t.w, "search_edit"));
    widget<QAction>(*tray.menu(), "tray_quit_action")->trigger();
    QVERIFY(!t.w->isVisible());
}

void TestTray::add_note_from_the_tray_follows_the_shell_rules() {
    TestWindow t({"~^~^~^~alpha", "a body"}, tasks, Mode::Notes, today);
    AtHand* at_hand = install_at_hand(*t.w, t.session(), {});
    const auto add = [&](const QString& keys, const QString& body) {
        // A closed dialog waiting for deleteLater is still a child of the window, and findChild
        // could return it in place of the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the last dialog
        widget<QAction>(*at_hand->tray().menu(), "tray_add_note_action")->trigger();
        auto* dialog = t.w->findChild<QuickNoteDialog*>("QuickNoteDialog");
        QVERIFY(dialog && dialog->isVisible());
        widget<QLineEdit>(*dialog, "QuickNoteKeys")->setText(keys);
        widget<QPlainTextEdit>(*dialog, "QuickNoteBody")->setPlainText(body);
        dialog->accept();
    };
    add("alpha", "again");
    // A duplicate keyword is refused with a message and the notes stay as they were.
    QCOMPARE(t.dialogs.shown.value(0), "The note \"alpha\" is already exists. Change keywords.");
    QCOMPARE(t.notes(), crlf({"~^~^~^~alpha", "a body"}));
    add("beta", "line 1\nline 2");
    // An empty line separates the new record from the one before, and each line of the body
    // becomes a line of its own.
    QCOMPARE(t.notes(), crlf({"~^~^~^~alpha", "a body", "", "~^~^~^~beta", "line 1", "line 2"}));
    QVERIFY(t.row_keys().contains("beta")); // the list shows it at once
    QCOMPARE(t.dialogs.shown.size(), 1);
}

// What a later start with --new-note asks of the running window: the note
// dialog, and the same one again while a note is being written.
void TestTray::new_note_request_opens_one_dialog() {
    TestWindow t({"~^~^~^~alpha", "a body"}, tasks, Mode::Tasks, today);
    // Minimized and in tasks mode, so the request must restore the window and cannot rely on notes
    // being on show.
    t.w->showMinimized();
    QCOMPARE(t.w->answer_instance_request({"new-note"}).exit_code, 0);
    QTRY_VERIFY(t.w->findChild<QuickNoteDialog*>("QuickNoteDialog"));
    auto* dialog = t.w->findChild<QuickNoteDialog*>("QuickNoteDialog");
    QTRY_VERIFY(dialog->isVisible());
    QVERIFY(!t.w->isMinimized());
    dialog->findChild<QLineEdit*>()->setText("beta");
    // The typed "beta" marks the first dialog: finding one dialog that still holds it shows that
    // the request reused it.
    t.w->answer_instance_request({"new-note"});
    QCoreApplication::processEvents();
    QCOMPARE(t.w->findChildren<QuickNoteDialog*>().size(), 1);
    QCOMPARE(dialog->keywords(), "beta");
    dialog->findChild<QPlainTextEdit*>()->setPlainText("b");
    dialog->accept();
    QCOMPARE(t.notes(), crlf({"~^~^~^~alpha", "a body", "", "~^~^~^~beta", "b"}));
    // Once that note is added, the next request begins a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    t.w->answer_instance_request({"new-note"});
    QTRY_VERIFY(t.w->findChild<QuickNoteDialog*>("QuickNoteDialog"));
    QVERIFY(t.w->findChild<QuickNoteDialog*>("QuickNoteDialog")->keywords().isEmpty());
}

void TestTray::without_a_tray_closing_still_closes() {
    if (QSystemTrayIcon::isSystemTrayAvailable())
        QSKIP("this platform has a tray");
    TestWindow t({"~^~^~^~alpha"}, tasks, Mode::Notes, today);
    AtHand* at_hand = install_at_hand(*t.w, t.session(), {});
    at_hand->apply({true, true, false});
    // The setting is stored, yet with no visible icon to bring the window back, close() must
    // really close it.
    QCOMPARE(t.stored("Misc", "close_to_tray"), "1");
    QVERIFY(!at_hand->tray().visible());
    QVERIFY(t.w->close());
    QVERIFY(!t.w->isVisible());
}

void TestTray::icon_shows_where_the_desktop_has_a_tray() {
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        QSKIP("Qt offers no tray on this platform; the menu and counts are tested above");
    TestWindow t({"~^~^~^~alpha"}, tasks, Mode::Notes, today);
    AtHand* at_hand = install_at_hand(*t.w, t.session(), {});
    QVERIFY(at_hand->tray().visible());
    QTRY_COMPARE(at_hand->tray().icon()->toolTip(), "Halvedon: 1 red and 2 yellow tasks today");
    at_hand->apply({true, true, false});
    QVERIFY(!t.w->close()); // hidden, not closed
    QVERIFY(!t.w->isVisible());
}

QTEST_MAIN(TestTray)
#include "tst_tray.moc"
