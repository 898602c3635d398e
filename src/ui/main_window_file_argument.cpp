#include "ui/main_window.h"

#include "app/file_commands.h"
#include "ui/dialogs.h"

#include <QFileInfo>
#include <QTableView>

// The mode is switched first because opening loads into the mode on show; a
// file that cannot be opened switches it back, so nothing has changed.
void MainWindow::open_file_argument(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const bool switched = mode_for_path(absolute) != session.mode;
    if (switched)
        mode_clicked();
    OpenResult opened = open_database(session, *settings_, absolute, today());
    if (opened.question && dialogs_->question_yes_no(this, opened.message) == Dialogs::Answer::Yes)
        opened = open_database(session, *settings_, absolute, today(), ForeignFile::Accept);
    if (opened.ok) {
        reload_mode_with_empty_search();
        open_first_row_with_empty_search();
    } else {
        if (!opened.question)
            dialogs_->information(this, opened.message);
        if (switched)
            mode_clicked();
    }
    clear_modified();
    result_list->setFocus();
}
