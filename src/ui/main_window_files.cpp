/*
 * Connects the menu actions to the code that carries them out and gives the FileController the
 * callbacks it needs from the window. A File command goes from its action to files_; the outcome
 * comes back as a signal, and its handler brings the rows, caption or status bar up to date. The
 * handlers read files_ when they run, so build_file_controller() must have run before a command is
 * triggered. The options dialog and the about box are created on first use and then kept.
 */
#include "ui/main_window.h"

#include "app/db_operations.h"
#include "app/file_commands.h"
#include "app/help_path.h"
#include "ui/about_box.h"
#include "ui/edit_state.h"
#include "ui/file_controller.h"
#include "ui/options_dialog.h"
#include "ui/sync_controller.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>
#include <QUrl>

// The File menu's commands go to the FileController; the window puts what
// they did on show. The Service and Help menus stay here.
void MainWindow::connect_file_handlers() {
    connect(new_action, &QAction::triggered, this, [this] { files_->new_file(); });
    connect(open_action, &QAction::triggered, this, [this] { files_->open_file(); });
    connect(open_button, &QToolButton::clicked, this, [this] { files_->open_file(); });
    connect(save_as_action, &QAction::triggered, this, [this] { files_->save_as(); });
    connect(import_action, &QAction::triggered, this, [this] { files_->import_records(); });
    connect(export_action, &QAction::triggered, this, [this] { files_->export_records(); });
    connect(options_action, &QAction::triggered, this, &MainWindow::options_clicked);
    connect(about_action, &QAction::triggered, this, &MainWindow::about_clicked);
    connect(help_action, &QAction::triggered, this, &MainWindow::help_clicked);
}

void MainWindow::build_controllers() {
    build_sync_controller();
    build_file_controller();
    build_trash_controller();
}

void MainWindow::build_file_controller() {
    // The hooks capture the window and look up sync_, edit_state_ and the widgets at call time, so
    // these must exist when a hook is called, not yet when it is set.
    FileController::WindowHooks hooks;
    hooks.save_or_ask = [this] { save_or_ask(); };
    hooks.clear_modified = [this] { clear_modified(); };
    hooks.show_mode = [this](Mode mode) { show_mode(mode); };
    hooks.switch_mode = [this] { mode_clicked(); };
    hooks.focus_list = [this] { result_list->setFocus(); };
    hooks.merge_changed_file = [this](const DbWriteResult& written) {
        return sync_->merge_changed_file(written);
    };
    hooks.show_unwritten = [this](bool unwritten) { edit_state_->show_unwritten(unwritten); };
    hooks.search_text = [this] { return search_edit->text(); };
    files_ = new FileController(session, *settings_, *dialogs_, std::move(hooks), this);
    files_->setObjectName(QStringLiteral("file_controller"));
    // The reload comes first because the first row is taken from the rows it builds.
    connect(files_, &FileController::opened, this, [this] {
        reload_mode_with_empty_search();
        open_first_row_with_empty_search();
    });
    // A new file is listed with empty search texts, where an opened one is listed with those
    // stored in the session.
    connect(files_, &FileController::created, this, [this] {
        if (session.mode == Mode::Tasks)
            reload_tasks(QString(), QString());
        else
            reload_notes(QString());
        open_first_row_with_empty_search();
    });
    connect(files_, &FileController::imported, this, [this](const DbChange& change) {
        update_mode_with_empty_search(change);
        open_first_row_with_empty_search();
    });
    // The records are the same under the new name, so the caption alone changes and the rows and
    // the record on show stay.
    connect(files_, &FileController::saved_as, this,
            [this] { setWindowTitle(caption_for_path(session.current_path())); });
    connect(files_, &FileController::exported, this,
            [this](const QString& path) { desktop_->open_url(QUrl::fromLocalFile(path)); });
    connect(files_, &FileController::message, this,
            [this](const QString& text) { statusBar()->showMessage(text); });
}

void MainWindow::open_file_argument(const QString& path) {
    files_->open_file_argument(path);
}

// The mode's stored search text is what goes to the reload; the field itself is emptied afterwards
// by open_first_row_with_empty_search().
void MainWindow::reload_mode_with_empty_search() {
    if (session.mode == Mode::Tasks)
        reload_tasks(session.filtert, QString());
    else
        reload_notes(session.filtern);
}

// Passes the change itself on instead of reloading the mode. show_rebuilt() leaves the editors
// empty and no record on show, so the caller opens a row next.
void MainWindow::update_mode_with_empty_search(const DbChange& change) {
    update_header_index_and_rate(session, change,
                                 session.mode == Mode::Tasks ? session.filtert : session.filtern,
                                 {}, today(), search_edit->text(), body_search_box->isChecked());
    show_rebuilt();
}

void MainWindow::open_first_row_with_empty_search() {
    if (!session.result_rows.isEmpty())
        open_row(0);
    {
        // Clearing the field must not emit textChanged, so that the rows just built and the record
        // just opened stay as they are.
        const QSignalBlocker detached(search_edit);
        search_edit->clear();
    }
    search_edit->selectAll();
}

OptionsDialog* MainWindow::options_dialog() {
    if (options_dialog_ == nullptr) {
        // The dialog outlives this call, so fonts and background are passed as functions that read
        // the window's current values each time. The session and edit_state_ go in as plain
        // pointers and must stay valid as long as the dialog uses them.
        OptionsTargets t;
        t.session = &session;
        t.edit_state = edit_state_.get();
        t.search_font = [this] { return search_font_; };
        t.apply_search_font = [this](const FontSetting& f) { apply_search_font(f); };
        t.editor_font = [this] { return editor_font_; };
        t.editor_background = [this] { return editor_background_; };
        t.apply_editor_font = [this](const FontSetting& f, int bg) { apply_editor_font(f, bg); };
        t.apply_ignore_accents = [this](bool on) { set_ignore_accents(on); };
        // Tested once, when the dialog is created: without at_hand_ both functions stay unset for
        // as long as the dialog is kept.
        if (at_hand_) {
            t.at_hand = [this] { return at_hand_->choices(); };
            t.apply_at_hand = [this](const AtHandChoices& c) { at_hand_->apply(c); };
        }
        t.spelling = spelling_;
        options_dialog_ = new OptionsDialog(*dialogs_, std::move(t), this);
    }
    return options_dialog_;
}

AboutBox* MainWindow::about_box() {
    if (about_box_ == nullptr)
        about_box_ = new AboutBox(*desktop_, this);
    return about_box_;
}

void MainWindow::options_clicked() {
    options_dialog()->exec();
}

void MainWindow::about_clicked() {
    about_box()->exec();
}

// The Windows help file when one is installed beside the databases, else the
// HTML help page the program ships.
void MainWindow::help_clicked() {
    // The file name is appended without a separator, so app_dir has to end with one.
    const QString chm = session.app_dir + QStringLiteral("halvedon_eng.chm");
    QString page = QFileInfo::exists(chm) ? chm : help_page_path(session.app_dir);
    // With neither file found, the .chm path is passed on all the same, so open_url() gets a named
    // file instead of an empty URL.
    if (page.isEmpty())
        page = chm;
    desktop_->open_url(QUrl::fromLocalFile(page));
}
