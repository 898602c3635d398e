#include "ui/main_window.h"

#include "app/backups.h"
#include "app/settings_file.h"
#include "app/startup.h"
#include "app/window_bounds.h"
#include "search/result_list_model.h"
#include "ui/at_hand.h"
#include "ui/colours.h"
#include "ui/dialogs.h"
#include "ui/edit_state.h"
#include "ui/file_controller.h"
#include "ui/list_columns.h"
#include "ui/readable_colour.h"
#include "ui/spelling.h"
#include "ui/sync_controller.h"
#include "ui/task_panel.h"
#include "ui/trash_controller.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <utility>

void MainWindow::set_up(const WindowEnv& env) {
    start_reports_ = env.start_problems;
    build_controllers();
    // Marks the body and the keywords line, and brings up the body's menu.
    spelling_ = new Spelling({body_edit, keywords_edit, body_menu,
                              [this] { return keywords_context_menu(); },
                              [this](const RecordLink& link) { return link_finds_record(link); }},
                             *settings_, *dialogs_, env.dictionary_dirs, this);
    apply_start_geometry(env.screen);
    apply_mode_texts();
    if (session.mode == Mode::Tasks)
        result_list->setColumnWidth(ResultListModel::ColumnSecond, 90);
    if (session.mode == Mode::Tasks)
        reload_tasks(session.filtert, QString());
    else
        reload_notes(session.filtern);
    if (!session.result_rows.isEmpty())
        open_row(0);
    {
        const QSignalBlocker detached(search_edit);
        search_edit->clear();
        search_edit->selectAll();
    }
    clear_modified();
    // A database that could not be read holds only its seed: backing it up
    // would put the seed over the good copies of earlier days. The backups
    // wait for the first paint.
    if (session.unreadable_paths.isEmpty()) {
        pending_backups_ = std::make_unique<BackupPlan>(plan_backups(session, *settings_));
        if (pending_backups_->is_empty())
            pending_backups_.reset();
    }
    if (!settings_->error().isEmpty())
        start_reports_ << settings_->error();
}

// The defaults come from the screen's size, the bounds from its available
// area; a test's screen size stands for both.
void MainWindow::apply_start_geometry(QSize screen) {
    QRect available(QPoint(0, 0), screen);
    if (screen.isEmpty() && QGuiApplication::primaryScreen()) {
        screen = QGuiApplication::primaryScreen()->size();
        available = QGuiApplication::primaryScreen()->availableGeometry();
    }
    const StartGeometry g =
        fit_start_geometry(read_start_geometry(*settings_, session.mode, screen), available);
    move(g.left, g.top);
    resize(std::max(g.width, 1), std::max(g.height, 1));
    splitter->setSizes({g.HLinesW, std::max(g.width - g.HLinesW, 1)});
    start_geometry_ = g;
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shown_once_)
        return;
    shown_once_ = true;
    first_show();
}

void MainWindow::first_show() {
    result_list->setColumnWidth(ResultListModel::ColumnKeywords, start_geometry_.KeysW);
    result_list->setColumnWidth(ResultListModel::ColumnSecond, start_geometry_.Col2W);
    apply_editor_font(read_editor_font(*settings_), read_editor_background(*settings_));
    apply_search_font(read_search_font(*settings_));
    show_task_controls(session.mode == Mode::Tasks);
    apply_mode_texts();
    enable_filter_buttons();
    filter_button(session.color_filter)->setChecked(true);
    clear_modified();
    result_list->setFocus();
    if (!start_reports_.isEmpty())
        QTimer::singleShot(0, this, &MainWindow::report_start_problems);
    // The backups write whole databases: they wait until the list is on
    // screen, or a moment for a window that is shown but not painted.
    result_list->viewport()->installEventFilter(this);
    QTimer::singleShot(2000, this, &MainWindow::start_backups);
    sync_->watch_databases();
    sync_->look_soon(); // conflict copies left while Halvedon was not running
    map_again_until_seen(4);
}

// A window manager that is itself still starting (the first start in a new
// session) can drop the request that maps a window shown meanwhile: the
// window never appears, the manager never learns of it, and its close
// button or a close request sent through it never reaches the program. A
// window still not mapped a moment later is mapped again.
void MainWindow::map_again_until_seen(int tries) {
    QTimer::singleShot(1500, this, [this, tries] {
        const QWindow* handle = windowHandle();
        if (closed_ || !isVisible() || isMinimized() || handle == nullptr || handle->isExposed())
            return;
        hide();
        show();
        if (tries > 1)
            map_again_until_seen(tries - 1);
    });
}

void MainWindow::report_later(const QString& text) {
    start_reports_ << text;
    QTimer::singleShot(0, this, &MainWindow::report_start_problems);
}

void MainWindow::report_start_problems() {
    for (const QString& report : std::exchange(start_reports_, {}))
        dialogs_->information(this, report);
}

void MainWindow::apply_editor_font(const FontSetting& setting, int background) {
    FontSetting font = setting;
    font.size = fit_font_size(font.size);
    editor_font_ = font;
    editor_background_ = background;
    const QFont qfont = qfont_from_setting(font);
    body_edit->setFont(qfont);
    body_edit->setPalette(editor_palette(font.color, background, record_panel->palette()));
    QFont keys_font = qfont_from_setting({font.name, 0, font.charset, font.size, 0});
    keywords_edit->setFont(keys_font);
}

void MainWindow::apply_search_font(const FontSetting& setting) {
    FontSetting font = setting;
    font.size = fit_font_size(font.size);
    search_font_ = font;
    result_list->setFont(qfont_from_setting(font));
    QPalette p = result_list->palette();
    p.setColor(QPalette::Text, search_text_colour(font.color, palette()));
    result_list->setPalette(p);
    const QColor wanted = qcolor_from_bgr(quint32(font.color), p);
    model_->set_text_colour([wanted](const QColor& background) {
        return readable_text_colour(wanted, background, text_on_pale());
    });
    result_list->verticalHeader()->setDefaultSectionSize(result_list->fontMetrics().height() + 4);
    search_edit->setFont(qfont_from_setting({font.name, 0, font.charset, font.size, 0}));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!closed_ && at_hand_ && at_hand_->hide_instead_of_close()) {
        hide();
        event->ignore();
        return;
    }
    if (closed_) {
        event->accept();
        return;
    }
    if (!may_close()) {
        event->ignore();
        return;
    }
    start_backups();
    for (const QString& report : finish_backups())
        dialogs_->information(this, report);
    finish_close();
    closed_ = true;
    event->accept();
}

// The record's edit first; then changes that were never written, of the
// mode on show and of the other one. A save that fails here keeps the
// window open until the user decides.
bool MainWindow::may_close() {
    trash_->forget_declined_save();
    if (!edit_state_->close_query(session, *dialogs_, this, [this] { save_record_on_show(); }))
        return false;
    // The user asked for the save and then called it off: the edit stays on show.
    if (trash_->save_declined())
        return false;
    const Mode shown = session.mode;
    return files_->settle_unwritten(shown) && files_->settle_unwritten(other_mode(shown));
}

void MainWindow::finish_close() {
    CloseValues v;
    v.left = pos().x();
    v.top = pos().y();
    v.width = outer_width();
    v.height = height();
    v.HLinesW = list_panel->width();
    v.KeysW = column_fit_->keywords_width();
    v.Col2W = result_list->columnWidth(ResultListModel::ColumnSecond);
    v.search_font = search_font_;
    v.editor_font = editor_font_;
    v.editor_background = editor_background_;
    write_settings_at_close(session, *settings_, v);
    if (!settings_->error().isEmpty())
        dialogs_->information(this,
                              settings_->error() + tr("\nThe settings of this session (window "
                                                      "size, fonts, search texts) are not "
                                                      "saved; the old settings file is kept."));
}

// The window's own size stands for its outer size: the frame's size is known
// only once a window manager has decorated it, and reading one while writing
// the other would let the size drift at every start.
int MainWindow::outer_width() const {
    return width();
}

void MainWindow::set_outer_width(int width) {
    resize(std::max(width, 1), height());
}
