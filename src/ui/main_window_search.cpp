#include "ui/main_window.h"

#include "app/db_operations.h"
#include "app/file_commands.h"
#include "app/settings_keys.h"
#include "search/open_record.h"
#include "search/rating.h"
#include "search/result_list_model.h"
#include "store/db_format.h"
#include "store/header_index.h"
#include "store/workspace.h"
#include "tasks/comma_text.h"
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

void TForm1::reload_SFdb_notes(const QString& search_text) {
    ::reload_SFdb_notes(ws, search_text, EditInput->text(), CheckBoxArtSearch->isChecked());
    setWindowTitle(caption_for_path(ws.notes_path));
    after_rebuild();
}

void TForm1::reload_SFdb_tasks(const QString& search_text, const QString& second_text) {
    ::reload_SFdb_tasks(ws, search_text, second_text, today(), EditInput->text(),
                        CheckBoxArtSearch->isChecked());
    setWindowTitle(caption_for_path(ws.tasks_path));
    after_rebuild();
}

void TForm1::show_rebuilt() {
    setWindowTitle(caption_for_path(ws.current_path()));
    after_rebuild();
}

void TForm1::rerate_ListViewHeadLines() {
    ::rerate_ListViewHeadLines(ws, EditInput->text(), CheckBoxArtSearch->isChecked());
    after_rebuild();
}

// The list takes the new row count; both editors are emptied as no edit.
void TForm1::after_rebuild() {
    model_->set_row_count(int(ws.lv_rows.size()));
    const QSignalBlocker keys(EditHeadLinesFull);
    const QSignalBlocker body(RichEditArticle);
    EditHeadLinesFull->clear();
    RichEditArticle->clear();
    opened_body_.clear();
}

void TForm1::select_ListViewHeadLinesRating_by_LV_ind(int index) {
    {
        const QSignalBlocker keys(EditHeadLinesFull);
        const QSignalBlocker body(RichEditArticle);
        ws.cur_lv_ind = index;
        if (index >= 0 && index < ws.lv_rows.size()) {
            const QStringList fields = comma_split(ws.lv_rows.at(index));
            ws.cur_keys = fields.value(0);
            EditHeadLinesFull->setText(ws.cur_keys);
            ws.cur_heads_ind = row_heads_ind(ws, index, ws.cur_keys);
            RichEditArticle->clear();
            // A highlight must not carry over into the next body.
            RichEditArticle->setCurrentCharFormat(QTextCharFormat());
            const int line = header_line_of_field(fields.value(5));
            if (ws.task_mode == 1)
                PanelTaskOpt->fill_from_options(fields.value(4), today());
            opened_body_ = record_body_lines(ws.current_db(), line);
            RichEditArticle->setPlainText(opened_body_.join(u'\n'));
            if (CheckBoxArtSearch->isChecked())
                highlight_search_words();
        }
    }
    const QModelIndex row = model_->index(index, ResultListModel::ColumnKeywords);
    if (row.isValid()) {
        ListViewHeadLinesRating->selectionModel()->setCurrentIndex(
            row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        ListViewHeadLinesRating->scrollTo(row);
    }
    reset_all_modified_to_false();
}

// Marks every occurrence of the search words with a yellow background. The
// marks are display only, so they stay out of the undo history.
void TForm1::highlight_search_words() {
    QTextDocument* document = RichEditArticle->document();
    const QList<TextRange> ranges =
        highlight_ranges(document->toPlainText(), ws.SFin_keys, search_fold(ws.ignore_accents));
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
    RichEditArticle->setTextCursor(cursor);
}

void TForm1::EditInputChange() {
    // A save in the prompt puts the search text back all selected; the user
    // is typing here, and the next key would replace the whole search.
    const int caret = EditInput->cursorPosition();
    const bool had_selection = EditInput->hasSelectedText();
    autosave_or_MessageDlg();
    if (!had_selection && EditInput->hasSelectedText())
        EditInput->setCursorPosition(caret);
    QString text = trimmed(EditInput->text());
    const qsizetype comma = text.indexOf(u',');
    if (comma >= 0) {
        text.remove(comma, 1);
        {
            const QSignalBlocker detached(EditInput);
            EditInput->setText(text);
        }
        EditInput->deselect();
        EditInput->setCursorPosition(int(text.size()));
    }
    in_keys_to_SFin_keys(ws, text);
    rerate_ListViewHeadLines();
    if (!ws.lv_rows.isEmpty())
        select_ListViewHeadLinesRating_by_LV_ind(0);
}

// A rating pass empties the editors, so unsaved edits are offered first.
void TForm1::set_ignore_accents(bool on) {
    autosave_or_MessageDlg();
    ws.ignore_accents = on;
    write_setting(*settings_, settings_keys::ignore_accents, on ? 1 : 0);
    rerate_ListViewHeadLines();
    if (!ws.lv_rows.isEmpty())
        select_ListViewHeadLinesRating_by_LV_ind(0);
}

void TForm1::EditInputDblClick() {
    EditInput->clear();
    EditInput->setToolTip(QString());
}

void TForm1::CheckBoxArtSearchClick() {
    autosave_or_MessageDlg();
    rerate_ListViewHeadLines();
    if (!ws.lv_rows.isEmpty())
        select_ListViewHeadLinesRating_by_LV_ind(0);
}

namespace {

int selected_row(const QTableView* list) {
    const QModelIndexList rows = list->selectionModel()->selectedRows(1);
    return rows.isEmpty() ? -1 : rows.constFirst().row();
}

} // namespace

// The row is found again after the prompt, because a save there rebuilds the
// rows: by its keywords and header line, the line moved by what the save took
// out (records with equal keywords never stand for each other), else by its
// keywords alone.
void TForm1::open_row_by_keys(int row) {
    const RowView noted = read_lv_row(ws.lv_rows.at(row));
    ws.db_beg_ind = -1;
    ws.db_end_ind = -1;
    autosave_or_MessageDlg();
    int line = noted.line;
    if (ws.db_beg_ind >= 0)
        line = line_after_save(line, ws.db_beg_ind, ws.db_end_ind);
    select_ListViewHeadLinesRating_by_LV_ind(lv_ind_by_keys_and_line(ws.lv_rows, noted.keys, line));
}

void TForm1::ListViewHeadLinesRatingClick() {
    const int row = selected_row(ListViewHeadLinesRating);
    if (row < 0 || row >= ws.lv_rows.size())
        return;
    open_row_by_keys(row);
}

void TForm1::ListViewHeadLinesRatingKeyUp() {
    const int row = selected_row(ListViewHeadLinesRating);
    if (row < 0 || row >= ws.lv_rows.size() || row == ws.cur_lv_ind)
        return;
    open_row_by_keys(row);
}

QToolButton* TForm1::filter_button(int filter) const {
    switch (filter) {
    case 0:
        return SpeedButtonW;
    case 1:
        return SpeedButtonY;
    case 2:
        return SpeedButtonR;
    case 3:
        return SpeedButtong;
    default:
        return SpeedButtonAll;
    }
}

// Every filter button enabled and released; the caller presses the active one.
void TForm1::enable_all_Button_wyrga() {
    for (int filter = 0; filter <= 4; ++filter) {
        filter_button(filter)->setEnabled(true);
        filter_button(filter)->setChecked(false);
    }
}

void TForm1::set_color_filter(int filter) {
    // The active filter's button, pressed again (or its key), stays pressed
    // and changes nothing.
    if (filter == ws.color_filter) {
        filter_button(filter)->setChecked(true);
        return;
    }
    autosave_or_MessageDlg();
    ws.color_filter = filter;
    enable_all_Button_wyrga();
    filter_button(filter)->setChecked(true);
    rerate_ListViewHeadLines();
    if (!ws.lv_rows.isEmpty())
        select_ListViewHeadLinesRating_by_LV_ind(0);
    ListViewHeadLinesRating->setFocus();
}

void TForm1::SpeedButtonWClick() {
    set_color_filter(0);
}
void TForm1::SpeedButtonYClick() {
    set_color_filter(1);
}
void TForm1::SpeedButtonRClick() {
    set_color_filter(2);
}
void TForm1::SpeedButtongClick() {
    set_color_filter(3);
}
void TForm1::SpeedButtonAllClick() {
    set_color_filter(4);
}
