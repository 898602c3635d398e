// Files changed by other programs, handed to the SyncController: the window
// shows what it took.
#include "ui/main_window.h"

#include "ui/edit_state.h"
#include "ui/sync_controller.h"

#include <QLineEdit>
#include <QStatusBar>

// Must run before anything uses sync_. The callback asks edit_state_ at each call, so the
// controller sees the edit as it is then, not as it was here.
void MainWindow::build_sync_controller() {
    sync_ = new SyncController(
        session, *settings_, *dialogs_, [this] { return edit_state_->modified(); }, this);
    sync_->setObjectName(QStringLiteral("sync_controller"));
    // Both modes' lists are passed on, but the unwritten mark belongs to the database on show.
    connect(sync_, &SyncController::list_taken, this, [this](Mode mode) {
        after_quick_add(mode);
        if (mode == session.mode)
            edit_state_->show_unwritten(session.current_database().unwritten());
    });
    connect(sync_, &SyncController::list_merged_under_save, this,
            [this] { window_reload()(search_edit->text(), QString()); });
    // A report about the other mode leaves the mark alone.
    connect(sync_, &SyncController::disk_version_left, this, [this](Mode mode) {
        if (mode == session.mode)
            edit_state_->show_unwritten(true);
    });
    connect(sync_, &SyncController::message, this,
            [this](const QString& text) { statusBar()->showMessage(text); });
}
