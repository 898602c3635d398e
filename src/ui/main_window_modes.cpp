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
void TForm1::apply_mode_texts() {
    const bool tasks = ws.task_mode == 1;
    model_->set_second_caption(tasks ? tr("Days left") : QString());
    SpeedButtonAdd->setToolTip(
        tasks ? tr("Add task. Before adding task, type in keywords in the keywords field")
              : tr("Add note. Before adding note, type in keywords in the keywords field"));
    SpeedButtonDel->setToolTip(tasks ? tr("Delete the selected task")
                                     : tr("Delete the selected note"));
    SpeedButtonNotes_Tasks->setToolTip(tasks ? tr("Switch to notes") : tr("Switch to tasks"));
}

void TForm1::SpeedButtonNotes_TasksClick() {
    autosave_or_MessageDlg();
    show_mode(ws.task_mode == 0 ? 1 : 0);
    reset_all_modified_to_false();
    ListViewHeadLinesRating->setFocus();
}

void TForm1::show_mode(int mode) {
    if (mode == ws.task_mode)
        return;
    const QSignalBlocker search(EditInput);
    const QSignalBlocker keys(EditHeadLinesFull);
    const QSignalBlocker body(RichEditArticle);
    const bool to_tasks = mode == 1;
    ws.task_mode = mode;
    apply_mode_texts();
    if (to_tasks)
        ListViewHeadLinesRating->setColumnWidth(ResultListModel::ColumnSecond, 90);
    EditInput->setText(to_tasks ? ws.filtert : ws.filtern);
    if (to_tasks)
        reload_SFdb_tasks(EditInput->text(), QString());
    else
        reload_SFdb_notes(ws.filtern);
    show_task_controls(to_tasks);
    const int width = outer_width();
    set_outer_width(to_tasks ? width + Workspace::task_panel_width
                             : width - Workspace::task_panel_width);
    if (!ws.lv_rows.isEmpty())
        select_ListViewHeadLinesRating_by_LV_ind(0);
    EditInput->selectAll();
}

void TForm1::show_task_controls(bool on) {
    PanelTaskOpt->setVisible(on);
    filter_group_action_->setVisible(on);
}
