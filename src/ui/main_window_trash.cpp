// The trash of the database on show: Edit -> Undo delete and Service ->
// Recently deleted and changed, handed to the TrashController.
#include "ui/main_window.h"

#include "ui/file_controller.h"
#include "ui/trash_controller.h"

#include <QAction>
#include <QShortcut>
#include <QTableView>
#include <QToolButton>

void MainWindow::connect_trash_handlers() {
    connect(undo_delete_action, &QAction::triggered, this, [this] { trash_->undo_delete(); });
    connect(trash_action, &QAction::triggered, this, [this] { trash_->show_trash(); });
    undo_delete_action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    // In the editors Ctrl+Z undoes typing; in the result list there is no
    // typing to undo, so it brings the deleted record back.
    auto* list_undo = new QShortcut(QKeySequence::Undo, result_list);
    list_undo->setContext(Qt::WidgetShortcut);
    connect(list_undo, &QShortcut::activated, this, [this] { trash_->undo_delete(); });
}

void MainWindow::build_trash_controller() {
    TrashController::WindowHooks hooks;
    hooks.save_or_ask = [this] { save_or_ask(); };
    hooks.clear_modified = [this] { clear_modified(); };
    hooks.settle_db_write = [this](const DbWriteResult& written) {
        return files_->settle_db_write(written);
    };
    trash_ = new TrashController(session, *settings_, *dialogs_, std::move(hooks), this);
    trash_->setObjectName(QStringLiteral("trash_controller"));
    // The records come back shown with every colour, the last of them open.
    connect(trash_, &TrashController::restored, this,
            [this](const DbChange& change, const QStringList& keys) {
                if (session.mode == Mode::Tasks) {
                    enable_filter_buttons();
                    all_filter_button->setEnabled(false);
                }
                update_mode_with_empty_search(change);
                open_first_row_with_empty_search();
                if (!keys.isEmpty())
                    open_row_with_keys(keys.last());
                result_list->setFocus();
            });
}
