#include "ui/main_window.h"

#include "app/db_operations.h"
#include "app/file_commands.h"
#include "app/help_path.h"
#include "app/settings_file.h"
#include "app/settings_keys.h"
#include "store/db_stamp.h"
#include "store/export.h"
#include "store/import.h"
#include "ui/about_box.h"
#include "ui/dialogs.h"
#include "ui/edit_state.h"
#include "ui/options_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>

#include <optional>

namespace {

QString folder_of(const QString& path) {
    return QFileInfo(path).absolutePath();
}

} // namespace

void MainWindow::connect_file_handlers() {
    connect(new_action, &QAction::triggered, this, &MainWindow::new_file_clicked);
    connect(open_action, &QAction::triggered, this, &MainWindow::OpenFile);
    connect(open_button, &QToolButton::clicked, this, &MainWindow::OpenFile);
    connect(save_as_action, &QAction::triggered, this, &MainWindow::save_as_clicked);
    connect(import_action, &QAction::triggered, this, &MainWindow::import_clicked);
    connect(export_action, &QAction::triggered, this, &MainWindow::export_clicked);
    connect(options_action, &QAction::triggered, this, &MainWindow::options_clicked);
    connect(about_action, &QAction::triggered, this, &MainWindow::about_clicked);
    connect(help_action, &QAction::triggered, this, &MainWindow::help_clicked);
}

std::optional<SaveTarget> MainWindow::choose_save_target(const QString& title, bool new_file) {
    const QString chosen =
        dialogs_->save_file_name(this, title, folder_of(session.current_path()),
                                 db_file_filter(session.mode), db_extension(session.mode));
    if (chosen.isEmpty())
        return std::nullopt;
    SaveTarget target = save_target(chosen, session.mode);
    if (replaces_a_file(session, target, new_file) &&
        dialogs_->question_yes_no(this, replace_question(target.path)) != Dialogs::Answer::Yes)
        return std::nullopt;
    return target;
}

void MainWindow::reload_mode_with_empty_search() {
    if (session.mode == Mode::Tasks)
        reload_tasks(session.filtert, QString());
    else
        reload_notes(session.filtern);
}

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
        const QSignalBlocker detached(search_edit);
        search_edit->clear();
    }
    search_edit->selectAll();
}

void MainWindow::new_file_clicked() {
    save_or_ask();
    const std::optional<SaveTarget> target =
        settle_unwritten(session.mode) ? choose_save_target(tr("Enter new file name"), true)
                                       : std::nullopt;
    const auto write = [&](WriteCheck check) {
        return new_database(session, *settings_, *target, today(), check);
    };
    if (target && settle_target_write(write, target->path)) {
        if (session.mode == Mode::Tasks)
            reload_tasks(QString(), QString());
        else
            reload_notes(QString());
        open_first_row_with_empty_search();
    }
    clear_modified();
}

void MainWindow::OpenFile() {
    save_or_ask();
    if (!settle_unwritten(session.mode)) {
        clear_modified();
        return;
    }
    const QString path = dialogs_->open_file_name(
        this, QString(), folder_of(session.current_path()), db_file_filter(session.mode));
    if (!path.isEmpty()) {
        OpenResult opened = open_database(session, *settings_, path, today());
        if (opened.question &&
            dialogs_->question_yes_no(this, opened.message) == Dialogs::Answer::Yes)
            opened = open_database(session, *settings_, path, today(), ForeignFile::Accept);
        if (opened.ok) {
            reload_mode_with_empty_search();
            open_first_row_with_empty_search();
        } else if (!opened.question) {
            dialogs_->information(this, opened.message);
        }
    }
    clear_modified();
    result_list->setFocus();
}

// The list as it stands goes to the new file; the record's pending edits stay
// pending and a later save writes them there.
void MainWindow::save_as_clicked() {
    if (const std::optional<SaveTarget> target = choose_save_target(QString(), false))
        save_current_as(*target);
}

// Onto the mode's own file Save as is a plain write of it.
bool MainWindow::save_current_as(const SaveTarget& target) {
    bool written = false;
    if (target.path == session.current_path() && !current_db_unreadable(session)) {
        settle_db_write(write_current_db(session));
        written = !session.current_database().unwritten();
    } else {
        written = settle_target_write(
            [&](WriteCheck check) { return save_database_as(session, *settings_, target, check); },
            target.path);
    }
    setWindowTitle(caption_for_path(session.current_path()));
    edit_state_->show_unwritten(session.current_database().unwritten());
    return written;
}

bool MainWindow::settle_target_write(const std::function<DbWriteResult(WriteCheck)>& write,
                                     const QString& path) {
    DbWriteResult result = write(WriteCheck::IfUnchanged);
    if (result.status == WriteStatus::ChangedOnDisk) {
        if (dialogs_->question_yes_no(this, replace_changed_question(path)) != Dialogs::Answer::Yes)
            return false;
        result = write(WriteCheck::Overwrite);
    }
    if (!result.ok())
        dialogs_->information(this, result.error);
    return result.ok();
}

bool MainWindow::settle_unwritten(Mode mode) {
    if (!session.database(mode).unwritten())
        return true;
    if (mode != session.mode) {
        show_mode(mode);
        clear_modified();
    }
    while (session.current_database().unwritten()) {
        const int choice = dialogs_->choose(this, unwritten_question(mode, session.current_path()),
                                            unwritten_buttons());
        if (choice == int(UnwrittenChoice::TryAgain)) {
            settle_db_write(write_current_db(session));
        } else if (choice == int(UnwrittenChoice::SaveElsewhere)) {
            if (const std::optional<SaveTarget> target = choose_save_target(QString(), false))
                save_current_as(*target);
        } else if (choice == int(UnwrittenChoice::Discard)) {
            session.current_database().set_unwritten(false);
        } else {
            return false;
        }
    }
    edit_state_->show_unwritten(false);
    return true;
}

void MainWindow::import_clicked() {
    save_or_ask();
    const QString path = dialogs_->open_file_name(
        this, QString(), folder_of(session.current_path()), db_file_filter(session.mode));
    if (path.isEmpty()) {
        clear_modified();
        return;
    }
    const QByteArray legacy = read_setting(*settings_, settings_keys::codepage).toLatin1();
    ImportResult result = import_file(session, path, legacy, today());
    if (result.status == ImportStatus::Question &&
        dialogs_->question_yes_no(this, result.message) == Dialogs::Answer::Yes)
        result = import_file(session, path, legacy, today(), ForeignFile::Accept);
    if (result.status == ImportStatus::Unreadable)
        dialogs_->information(this, result.message);
    else if (result.status == ImportStatus::Imported && settle_db_write(result.written)) {
        (session.mode == Mode::Tasks ? session.filtert : session.filtern).clear();
        update_mode_with_empty_search(result.change);
        open_first_row_with_empty_search();
    }
    clear_modified();
}

bool MainWindow::settle_db_write(const DbWriteResult& written) {
    DbWriteResult result = written;
    if (result.status == WriteStatus::ChangedOnDisk)
        result = merge_changed_file(result);
    if (result.status == WriteStatus::ChangedOnDisk) {
        const QString path = session.current_path();
        const Dialogs::Answer answer =
            dialogs_->question_yes_no(this, changed_on_disk_question(path));
        if (answer == Dialogs::Answer::No) {
            // The user asked for this file back, whatever it holds now.
            const OpenResult reloaded =
                open_database(session, *settings_, path, today(), ForeignFile::Accept);
            if (!reloaded.ok) {
                dialogs_->information(this, reloaded.message);
                return true;
            }
            reload_mode_with_empty_search();
            open_first_row_with_empty_search();
            clear_modified();
            return false;
        }
        // A box closed without an answer neither overwrites nor drops: the
        // change stays in memory and the next write asks again.
        if (answer != Dialogs::Answer::Yes)
            return true;
        result = write_current_db(session, WriteCheck::Overwrite);
    }
    // A change not written stays in memory; the next write that succeeds stores it.
    // (No error text: the user chose to leave it so.)
    if (!result.ok() && !result.error.isEmpty())
        dialogs_->information(this, result.error);
    else if (!result.not_durable.isEmpty())
        statusBar()->showMessage(result.not_durable);
    return true;
}

void MainWindow::export_clicked() {
    export_records(session.current_db());
}

void MainWindow::export_records(const LineStore& list) {
    const QString path = session.app_dir + export_file_name.toString();
    const QStringList listing =
        export_listing(list, session.mode, search_edit->text(), session.result_rows);
    const WriteResult written = write_export_listing(path, listing, session.current_path());
    if (!written.ok) {
        dialogs_->information(this, written.error);
        return;
    }
    desktop_->open_url(QUrl::fromLocalFile(path));
}

OptionsDialog* MainWindow::options_dialog() {
    if (options_dialog_ == nullptr) {
        OptionsTargets t;
        t.session = &session;
        t.edit_state = edit_state_.get();
        t.search_font = [this] { return search_font_; };
        t.apply_search_font = [this](const FontSetting& f) { apply_search_font(f); };
        t.editor_font = [this] { return editor_font_; };
        t.editor_background = [this] { return editor_background_; };
        t.apply_editor_font = [this](const FontSetting& f, int bg) { apply_editor_font(f, bg); };
        t.apply_ignore_accents = [this](bool on) { set_ignore_accents(on); };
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
    const QString chm = session.app_dir + QStringLiteral("halvedon_eng.chm");
    QString page = QFileInfo::exists(chm) ? chm : help_page_path(session.app_dir);
    if (page.isEmpty())
        page = chm;
    desktop_->open_url(QUrl::fromLocalFile(page));
}
