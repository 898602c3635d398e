#include "ui/main_window.h"

#include "app/backups.h"
#include "app/settings_file.h"
#include "ui/dialogs.h"

#include <QMetaObject>

// Whole databases are written here: they go to a thread of their own so the
// window answers meanwhile. The thread writes a copy of the lines (shared,
// so taking it cost nothing) and touches neither the settings nor the window.
void MainWindow::start_backups() {
    if (!pending_backups_)
        return;
    backup_outcome_ = std::make_unique<BackupOutcome>();
    backup_thread_ = std::thread([this, plan = std::move(*pending_backups_)] {
        *backup_outcome_ = run_backups(plan);
        QMetaObject::invokeMethod(
            this,
            [this] {
                for (const QString& report : finish_backups())
                    report_later(report);
            },
            Qt::QueuedConnection);
    });
    pending_backups_.reset();
}

// Waits for the backups still being written, marks the day done and returns
// what failed, worded for the user. Nothing to do once done.
QStringList MainWindow::finish_backups() {
    if (!backup_thread_.joinable())
        return {};
    backup_thread_.join();
    const BackupOutcome outcome = *std::exchange(backup_outcome_, {});
    record_backups(outcome, *settings_);
    QStringList reports;
    for (const QString& failed : outcome.errors)
        reports << failed + tr("\nThe databases themselves are untouched.");
    return reports;
}
