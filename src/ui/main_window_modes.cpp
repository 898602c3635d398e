/*
 * Switches the window between notes and tasks, changing the session's mode, the texts, the rows,
 * the task controls and the window width together. show_mode() asks nothing about unsaved edits
 * although its reload empties the editors, so mode_clicked() settles them first, while the session
 * is still in the old mode.
 */
#include "ui/main_window.h"

#include "search/result_list_model.h"
#include "ui/task_panel.h"

#include <QAction>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

// Column caption and hints of the current mode.
void MainWindow::apply_mode_texts() {
    const bool tasks = session.mode == Mode::Tasks;
    model_->set_second_caption(tasks ? tr("Days left") : QString());
    add_button->setToolTip(
        tasks ? tr("Add task. Before adding task, type in keywords in the keywords field")
              : tr("Add note. Before adding note, type in keywords in the keywords field"));
    delete_button->setToolTip(tasks ? tr("Delete the selected task")
                                    : tr("Delete the selected note"));
    mode_button->setToolTip(tasks ? tr("Switch to notes") : tr("Switch to tasks"));
}

void MainWindow::mode_clicked() {
    save_or_ask();
    show_mode(other_mode(session.mode));
    clear_modified();
    result_list->setFocus();
}

void MainWindow::show_mode(Mode mode) {
    if (mode == session.mode)
        return;
    // Held to the end of the function, so that refilling the search field and the editors does not
    // pass for typing.
    const QSignalBlocker search(search_edit);
    const QSignalBlocker keys(keywords_edit);
    const QSignalBlocker body(body_edit);
    const bool to_tasks = mode == Mode::Tasks;
    session.mode = mode;
    apply_mode_texts();
    if (to_tasks)
        result_list->setColumnWidth(ResultListModel::ColumnSecond, 90);
    // Set before the reload, because reload_tasks() and reload_notes() read the field again
    // themselves.
    search_edit->setText(to_tasks ? session.filtert : session.filtern);
    if (to_tasks)
        reload_tasks(search_edit->text(), QString());
    else
        reload_notes(session.filtern);
    show_task_controls(to_tasks);
    const int width = outer_width();
    // The early return for an unchanged mode keeps the panel's width from being added or taken off
    // twice.
    set_outer_width(to_tasks ? width + Session::task_panel_width
                             : width - Session::task_panel_width);
    if (!session.result_rows.isEmpty())
        open_row(0);
    search_edit->selectAll();
}

void MainWindow::show_task_controls(bool on) {
    task_panel->setVisible(on);
    filter_panel->setVisible(on);
}
