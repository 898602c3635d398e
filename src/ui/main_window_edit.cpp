#include "ui/main_window.h"

#include "store/db_stamp.h"
#include "store/edit_rules.h"
#include "store/record_on_show.h"
#include "ui/dialogs.h"
#include "ui/edit_state.h"
#include "ui/file_controller.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

void MainWindow::connect_handlers() {
    connect(search_edit, &QLineEdit::textChanged, this, &MainWindow::search_text_changed);
    search_edit->installEventFilter(this);
    // The state change, not the click: a screen reader's or a switch
    // device's "Toggle" changes the state without a click.
    connect(body_search_box, &QCheckBox::toggled, this, &MainWindow::body_search_clicked);
    connect(result_list, &QTableView::clicked, this, &MainWindow::result_list_clicked);
    result_list->installEventFilter(this);
    for (ColourFilter filter : {ColourFilter::White, ColourFilter::Yellow, ColourFilter::Red,
                                ColourFilter::Green, ColourFilter::All})
        connect(filter_button(filter), &QToolButton::toggled, this,
                [this, filter](bool checked) { filter_toggled(filter, checked); });
    connect(mode_button, &QToolButton::clicked, this, &MainWindow::mode_clicked);
    connect(save_button, &QToolButton::clicked, this, &MainWindow::save_clicked);
    connect(save_action, &QAction::triggered, this, &MainWindow::save_clicked);
    connect(undo_button, &QToolButton::clicked, this, &MainWindow::undo_clicked);
    connect(keywords_edit, &QLineEdit::textChanged, this, &MainWindow::keywords_changed);
    connect(body_edit, &QTextEdit::textChanged, this, &MainWindow::body_changed);
    connect(exit_action, &QAction::triggered, this, &QWidget::close);
    connect_record_handlers();
    connect_file_handlers();
    connect_print_handlers();
    connect_link_handlers();
    connect_editor_handlers();
    connect_trash_handlers();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == search_edit && event->type() == QEvent::MouseButtonDblClick) {
        search_field_double_clicked();
        return true;
    }
    if (watched == result_list->viewport() && event->type() == QEvent::Paint) {
        result_list->viewport()->removeEventFilter(this);
        QTimer::singleShot(0, this, &MainWindow::start_backups);
    }
    // A held key repeats its release: only the final release opens a row.
    if (watched == result_list && event->type() == QEvent::KeyRelease &&
        !static_cast<QKeyEvent*>(event)->isAutoRepeat())
        result_list_key_released();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::show_modified_state() {
    edit_state_->show_modified_state(session);
    // Counted before anything can move under the edit, while the index is
    // the list's: records with equal keywords are told apart by it.
    if (edit_state_->modified() && !session.on_show.isEmpty() &&
        session.on_show.with_same_keys == 0)
        place_among_equal_keys(session.on_show, session.header_index);
}

void MainWindow::clear_modified() {
    edit_state_->clear_modified();
    edit_state_->show_unwritten(session.current_database().unwritten());
}

void MainWindow::save_or_ask() {
    edit_state_->save_or_ask(session, *dialogs_, this, [this] { save_record_on_show(); });
}

// A pasted line break would end the header line in the file: it becomes a
// blank at once.
void MainWindow::keywords_changed() {
    const QString text = keywords_edit->text();
    const QString one_line = line_breaks_to_blanks(text);
    if (one_line != text) {
        const int caret = keywords_edit->cursorPosition();
        const QSignalBlocker detached(keywords_edit);
        keywords_edit->setText(one_line);
        keywords_edit->setCursorPosition(
            int(line_breaks_to_blanks(QStringView(text).left(caret)).size()));
    }
    show_modified_state();
    keywords_edit->setToolTip(QString());
}

void MainWindow::body_changed() {
    show_modified_state();
}

void MainWindow::undo_clicked() {
    body_edit->undo();
}

void MainWindow::save_clicked() {
    // Nothing edited: Save tries again to write what a failed write left.
    if (!edit_state_->modified() && session.current_database().unwritten()) {
        const RecordOnShow on_show = session.on_show;
        if (files_->settle_db_write(write_current_db(session)) && session.on_show.isEmpty())
            open_record(on_show, true); // a merge rebuilt the list
        clear_modified();
        return;
    }
    save_record_checked();
}
