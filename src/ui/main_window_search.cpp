#include "ui/main_window.h"

#include "app/db_operations.h"
#include "app/file_commands.h"
#include "app/settings_keys.h"
#include "record/comma_text.h"
#include "search/open_record.h"
#include "search/rating.h"
#include "search/result_list_model.h"
#include "store/db_format.h"
#include "store/header_index.h"
#include "store/record_edit.h"
#include "store/record_on_show.h"
#include "store/session.h"
#include "ui/readable_colour.h"
#include "ui/task_panel.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableView>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

void MainWindow::reload_notes(const QString& search_text) {
    ::reload_notes(session, search_text, search_edit->text(), body_search_box->isChecked());
    setWindowTitle(caption_for_path(session.notes.path));
    after_rebuild();
}

void MainWindow::reload_tasks(const QString& search_text, const QString& second_text) {
    ::reload_tasks(session, search_text, second_text, today(), search_edit->text(),
                   body_search_box->isChecked());
    setWindowTitle(caption_for_path(session.tasks.path));
    after_rebuild();
}

void MainWindow::show_rebuilt() {
    setWindowTitle(caption_for_path(session.current_path()));
    after_rebuild();
}

void MainWindow::rerate_list() {
    ::rerate_list(session, search_edit->text(), body_search_box->isChecked());
    after_rebuild();
}

// The list takes the new row count; both editors are emptied as no edit.
void MainWindow::after_rebuild() {
    model_->set_row_count(int(session.result_rows.size()));
    const QSignalBlocker keys(keywords_edit);
    const QSignalBlocker body(body_edit);
    keywords_edit->clear();
    body_edit->clear();
    session.on_show = {};
}

namespace {

bool header_cut_by_index(QStringView header) {
    return trimmed_view(header).size() - marker_length > max_header_text;
}

} // namespace

// The keywords field holds the keywords whole, however long; the options
// are the row's (a repeating task just saved done is listed shifted) unless
// the index could not read them all, after a header longer than it reads.
void MainWindow::open_row(int index) {
    {
        const QSignalBlocker keys(keywords_edit);
        const QSignalBlocker body(body_edit);
        session.cur_lv_ind = index;
        if (index >= 0 && index < session.result_rows.size()) {
            const ResultRow row = session.result_rows.at(index);
            session.on_show = record_on_show_of_row(session, index);
            const QString full_keys = session.on_show.full_keys();
            keywords_edit->setText(session.on_show.isEmpty() ? row.keys : full_keys);
            body_edit->clear();
            // A highlight must not carry over into the next body.
            body_edit->setCurrentCharFormat(QTextCharFormat());
            if (session.mode == Mode::Tasks)
                task_panel->fill_from_options(header_cut_by_index(session.on_show.header)
                                                  ? full_options_of_header(session.on_show.header)
                                                  : row.options,
                                              today());
            body_edit->setPlainText(session.on_show.body.join(u'\n'));
            if (body_search_box->isChecked())
                highlight_search_words();
        }
    }
    mark_row(index);
    clear_modified();
}

void MainWindow::mark_row(int index) {
    const QModelIndex row = model_->index(index, ResultListModel::ColumnKeywords);
    if (row.isValid()) {
        result_list->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect |
                                                                QItemSelectionModel::Rows);
        result_list->scrollTo(row);
    }
}

// Marks every occurrence of the search words with a yellow background. The
// marks are display only, so they stay out of the undo history.
void MainWindow::highlight_search_words() {
    QTextDocument* document = body_edit->document();
    const QList<TextRange> ranges = highlight_ranges(document->toPlainText(), session.search_words,
                                                     search_fold(session.ignore_accents));
    if (ranges.isEmpty())
        return;
    document->setUndoRedoEnabled(false);
    QTextCharFormat highlight;
    highlight.setBackground(QColor(255, 255, 0));
    highlight.setForeground(text_on_pale());
    QTextCursor cursor(document);
    for (const TextRange& r : ranges) {
        cursor.setPosition(int(r.start));
        cursor.setPosition(int(r.start + r.length), QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(highlight);
    }
    document->setUndoRedoEnabled(true);
    body_edit->setTextCursor(cursor);
}

void MainWindow::search_text_changed() {
    // A save in the prompt puts the search text back all selected; the user
    // is typing here, and the next key would replace the whole search.
    const int caret = search_edit->cursorPosition();
    const bool had_selection = search_edit->hasSelectedText();
    save_or_ask();
    if (!had_selection && search_edit->hasSelectedText())
        search_edit->setCursorPosition(caret);
    QString text = trimmed(search_edit->text());
    const qsizetype comma = text.indexOf(u',');
    if (comma >= 0) {
        text.remove(comma, 1);
        {
            const QSignalBlocker detached(search_edit);
            search_edit->setText(text);
        }
        search_edit->deselect();
        search_edit->setCursorPosition(int(text.size()));
    }
    split_search_words(session, text);
    rerate_list();
    if (!session.result_rows.isEmpty())
        open_row(0);
}

// A rating pass empties the editors, so unsaved edits are offered first.
void MainWindow::set_ignore_accents(bool on) {
    save_or_ask();
    session.ignore_accents = on;
    write_setting(*settings_, settings_keys::ignore_accents, on ? 1 : 0);
    rerate_list();
    if (!session.result_rows.isEmpty())
        open_row(0);
}

void MainWindow::search_field_double_clicked() {
    search_edit->clear();
    search_edit->setToolTip(QString());
}

void MainWindow::body_search_clicked() {
    save_or_ask();
    rerate_list();
    if (!session.result_rows.isEmpty())
        open_row(0);
}

namespace {

int selected_row(const QTableView* list) {
    const QModelIndexList rows = list->selectionModel()->selectedRows(1);
    return rows.isEmpty() ? -1 : rows.constFirst().row();
}

} // namespace

// The row's record is found again after the prompt, because a save there
// rebuilds the rows and moves records.
void MainWindow::open_row_by_keys(int row) {
    const RecordOnShow chosen = record_on_show_of_row(session, row);
    save_or_ask();
    open_record(chosen, true);
}

void MainWindow::result_list_clicked() {
    const int row = selected_row(result_list);
    if (row < 0 || row >= session.result_rows.size())
        return;
    open_row_by_keys(row);
}

void MainWindow::result_list_key_released() {
    const int row = selected_row(result_list);
    if (row < 0 || row >= session.result_rows.size() || row == session.cur_lv_ind)
        return;
    open_row_by_keys(row);
}

QToolButton* MainWindow::filter_button(ColourFilter filter) const {
    switch (filter) {
    case ColourFilter::White:
        return white_filter_button;
    case ColourFilter::Yellow:
        return yellow_filter_button;
    case ColourFilter::Red:
        return red_filter_button;
    case ColourFilter::Green:
        return green_filter_button;
    case ColourFilter::All:
        break;
    }
    return all_filter_button;
}

// Every filter button enabled and released; the caller presses the active one.
void MainWindow::enable_filter_buttons() {
    for (QToolButton* button : {white_filter_button, yellow_filter_button, red_filter_button,
                                green_filter_button, all_filter_button}) {
        const QSignalBlocker program_made(button);
        button->setEnabled(true);
        button->setChecked(false);
    }
}

void MainWindow::set_color_filter(ColourFilter filter) {
    // The active filter's button, pressed again (or its key), stays pressed
    // and changes nothing.
    if (filter == session.color_filter) {
        filter_button(filter)->setChecked(true);
        return;
    }
    save_or_ask();
    session.color_filter = filter;
    enable_filter_buttons();
    filter_button(filter)->setChecked(true);
    rerate_list();
    if (!session.result_rows.isEmpty())
        open_row(0);
    result_list->setFocus();
}

// The filters act as one choice: a button ticked (by a click, its key or an
// accessibility action) becomes the filter; the active one unticked stays on.
void MainWindow::filter_toggled(ColourFilter filter, bool checked) {
    if (checked && filter != session.color_filter) {
        set_color_filter(filter);
    } else if (!checked && filter == session.color_filter) {
        const QSignalBlocker stays_on(filter_button(filter));
        filter_button(filter)->setChecked(true);
    }
}

void MainWindow::white_filter_clicked() {
    set_color_filter(ColourFilter::White);
}
void MainWindow::yellow_filter_clicked() {
    set_color_filter(ColourFilter::Yellow);
}
void MainWindow::red_filter_clicked() {
    set_color_filter(ColourFilter::Red);
}
void MainWindow::green_filter_clicked() {
    set_color_filter(ColourFilter::Green);
}
void MainWindow::all_filter_clicked() {
    set_color_filter(ColourFilter::All);
}
