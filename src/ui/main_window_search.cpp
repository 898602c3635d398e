#include "ui/main_window.h"

#include "app/db_operations.h"
#include "app/file_commands.h"
#include "app/settings_keys.h"
#include "search/open_record.h"
#include "search/rating.h"
#include "search/result_list_model.h"
#include "store/db_format.h"
#include "store/header_index.h"
#include "store/record_edit.h"
#include "store/record_on_show.h"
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
    ws.on_show = {};
}

namespace {

bool header_cut_by_index(QStringView header) {
    return trimmed_view(header).size() - marker_length > max_header_text;
}

} // namespace

// The keywords field holds the keywords whole, however long; the options
// are the row's (a repeating task just saved done is listed shifted) unless
// the index could not read them all, after a header longer than it reads.
void TForm1::select_ListViewHeadLinesRating_by_LV_ind(int index) {
    {
        const QSignalBlocker keys(EditHeadLinesFull);
        const QSignalBlocker body(RichEditArticle);
        ws.cur_lv_ind = index;
        if (index >= 0 && index < ws.lv_rows.size()) {
            const RowView row = read_lv_row(ws.lv_rows.at(index));
            ws.on_show = record_on_show_of_row(ws, index);
            const QString full_keys = ws.on_show.full_keys();
            EditHeadLinesFull->setText(ws.on_show.isEmpty() ? row.keys : full_keys);
            RichEditArticle->clear();
            // A highlight must not carry over into the next body.
            RichEditArticle->setCurrentCharFormat(QTextCharFormat());
            if (ws.task_mode == 1)
                PanelTaskOpt->fill_from_options(header_cut_by_index(ws.on_show.header)
                                                    ? full_options_of_header(ws.on_show.header)
                                                    : row.options,
                                                today());
            RichEditArticle->setPlainText(ws.on_show.body.join(u'\n'));
            if (CheckBoxArtSearch->isChecked())
                highlight_search_words();
        }
    }
    mark_row(index);
    reset_all_modified_to_false();
}

void TForm1::mark_row(int index) {
    const QModelIndex row = model_->index(index, ResultListModel::ColumnKeywords);
    if (row.isValid()) {
        ListViewHeadLinesRating->selectionModel()->setCurrentIndex(
            row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        ListViewHeadLinesRating->scrollTo(row);
    }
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

// The row's record is found again after the prompt, because a save there
// rebuilds the rows and moves records.
void TForm1::open_row_by_keys(int row) {
    const RecordOnShow chosen = record_on_show_of_row(ws, row);
    autosave_or_MessageDlg();
    open_record(chosen, true);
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
