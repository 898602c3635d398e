/*
 * Requests from outside the window's own controls, such as a clicked reminder or another start's
 * command, are turned into window actions here. Commands that put something on show are answered
 * first and run from the event loop; captures run at once, and their exit code decides whether the
 * list must follow. The shell's additions and the quick note dialog both go through answer_capture
 * and then after_quick_add.
 */
#include "ui/main_window.h"

#include "app/quick_capture.h"
#include "app/trash_start.h"
#include "search/rating.h"
#include "store/header_index.h"
#include "ui/dialogs.h"
#include "ui/edit_state.h"
#include "ui/quick_note_dialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>

namespace cmd = instance_command;

namespace {

bool rows_listed(const ResultRows& result_rows, const QString& keys) {
    for (const ResultRow& row : result_rows)
        if (row.keys == keys)
            return true;
    return false;
}

} // namespace

void MainWindow::bring_to_front() {
    // Only the minimized bit is cleared, so a maximized window comes back maximized.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void MainWindow::focus_search_window() {
    bring_to_front();
    focus_search_field();
}

void MainWindow::show_task(const QString& keys) {
    bring_to_front();
    if (keys.isEmpty())
        return;
    // The edit is settled before the mode, filter or search can change the rows under it.
    save_or_ask();
    if (session.mode != Mode::Tasks)
        mode_clicked();
    // Looked up anew after each step, so a task already listed leaves the filter and the search
    // text alone.
    const auto listed = [&] { return rows_listed(session.result_rows, keys); };
    if (!listed())
        all_filter_clicked();
    if (!listed())
        search_edit->clear(); // every task is listed for an empty search
    open_row_with_keys(keys);
    result_list->setFocus();
}

void MainWindow::after_quick_add(Mode mode) {
    if (mode != session.mode)
        return; // the other list is indexed again when it is shown
    if (edit_state_->modified()) {
        rebuild_rows_under_edit();
        return;
    }
    // A copy from before the reload, so open_record looks for the record the user had open
    // whatever the reload does to session.on_show.
    const RecordOnShow on_show = session.on_show;
    window_reload()(search_edit->text(), QString());
    open_record(on_show, true);
    clear_modified();
}

InstanceReply MainWindow::answer_instance_request(const QStringList& r) {
    const QString command = r.value(0);
    if (command == cmd::show || command == cmd::search_window || command == cmd::new_note ||
        command == cmd::open) {
        // Answered at once: opening a file may ask questions, and the other
        // start does not wait for them.
        QTimer::singleShot(0, this, [this, r] {
            bring_to_front();
            if (r[0] == cmd::open && r.size() == 2)
                open_file_argument(r[1]);
            if (r[0] == cmd::search_window)
                focus_search_window();
            if (r[0] == cmd::new_note)
                add_quick_note();
        });
        return {};
    }
    // A modal dialog runs an event loop, so a request can arrive in the middle of a command; a
    // capture would change the session under it. An open quick note counts too.
    if (QApplication::activeModalWidget())
        return {capture_exit::no_answer, QString(),
                tr("Halvedon is waiting for an answer in one of its dialogs. Nothing "
                   "was done; answer it and try again.\n")};
    const InstanceReply reply = answer_capture(session, r, today(), legacy_codec(*settings_));
    const bool added =
        reply.exit_code == capture_exit::done || reply.exit_code == capture_exit::added_unwritten;
    // A search can also end in done but adds nothing.
    if (added && command != cmd::search)
        after_quick_add(command == cmd::add_task ? Mode::Tasks : Mode::Notes);
    return reply;
}

void MainWindow::add_quick_note() {
    bring_to_front();
    // A second request (the tray, a desktop action) brings up the note already begun.
    auto* open = findChild<QuickNoteDialog*>(QStringLiteral("QuickNoteDialog"));
    // A closed dialog is deleted later, so findChild may still return a hidden one.
    if (open && open->isVisible()) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto* dialog = new QuickNoteDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        const InstanceReply reply =
            answer_capture(session, {cmd::add_note, dialog->keywords(), dialog->text()}, today(),
                           legacy_codec(*settings_));
        // With added_unwritten both branches run: the user is told, and the list still takes in
        // the note.
        if (reply.exit_code != capture_exit::done)
            dialogs_->information(this, reply.err.trimmed());
        if (reply.exit_code == capture_exit::done ||
            reply.exit_code == capture_exit::added_unwritten)
            after_quick_add(Mode::Notes);
    });
    dialog->open();
}
