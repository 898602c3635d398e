#include "ui/main_window.h"

#include "store/db_stamp.h"
#include "store/edit_rules.h"
#include "store/record_on_show.h"
#include "ui/dialogs.h"
#include "ui/edit_state.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

void TForm1::connect_handlers() {
    connect(EditInput, &QLineEdit::textChanged, this, &TForm1::EditInputChange);
    EditInput->installEventFilter(this);
    connect(CheckBoxArtSearch, &QCheckBox::clicked, this, &TForm1::CheckBoxArtSearchClick);
    connect(ListViewHeadLinesRating, &QTableView::clicked, this,
            &TForm1::ListViewHeadLinesRatingClick);
    ListViewHeadLinesRating->installEventFilter(this);
    connect(SpeedButtonW, &QToolButton::clicked, this, &TForm1::SpeedButtonWClick);
    connect(SpeedButtonY, &QToolButton::clicked, this, &TForm1::SpeedButtonYClick);
    connect(SpeedButtonR, &QToolButton::clicked, this, &TForm1::SpeedButtonRClick);
    connect(SpeedButtong, &QToolButton::clicked, this, &TForm1::SpeedButtongClick);
    connect(SpeedButtonAll, &QToolButton::clicked, this, &TForm1::SpeedButtonAllClick);
    connect(SpeedButtonNotes_Tasks, &QToolButton::clicked, this,
            &TForm1::SpeedButtonNotes_TasksClick);
    connect(SpeedButtonSaveArt, &QToolButton::clicked, this, &TForm1::SpeedButtonSaveArtClick);
    connect(MenuSave, &QAction::triggered, this, &TForm1::SpeedButtonSaveArtClick);
    connect(SpeedButtonUndo, &QToolButton::clicked, this, &TForm1::SpeedButtonUndoClick);
    connect(EditHeadLinesFull, &QLineEdit::textChanged, this, &TForm1::EditHeadLinesFullChange);
    connect(RichEditArticle, &QTextEdit::textChanged, this, &TForm1::RichEditArticleChange);
    connect(MenuExit, &QAction::triggered, this, &QWidget::close);
    connect_record_handlers();
    connect_file_handlers();
    connect_print_handlers();
    connect_link_handlers();
    connect_editor_handlers();
    connect_trash_handlers();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EditInput && event->type() == QEvent::MouseButtonDblClick) {
        EditInputDblClick();
        return true;
    }
    // A held key repeats its release: only the final release opens a row.
    if (watched == ListViewHeadLinesRating && event->type() == QEvent::KeyRelease &&
        !static_cast<QKeyEvent*>(event)->isAutoRepeat())
        ListViewHeadLinesRatingKeyUp();
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::any_modification_to_buttons_display() {
    edit_state_->any_modification_to_buttons_display(ws);
    // Counted before anything can move under the edit, while the index is
    // the list's: records with equal keywords are told apart by it.
    if (edit_state_->modified() && !ws.on_show.isEmpty() && ws.on_show.with_same_keys == 0)
        place_among_equal_keys(ws.on_show, ws.SFdb_heads);
}

void TForm1::reset_all_modified_to_false() {
    edit_state_->reset_all_modified_to_false();
    edit_state_->show_unwritten(ws.current_unwritten());
}

void TForm1::autosave_or_MessageDlg() {
    edit_state_->autosave_or_MessageDlg(ws, *dialogs_, this, [this] { SaveArt_reload_db(); });
}

// A pasted line break would end the header line in the file: it becomes a
// blank at once.
void TForm1::EditHeadLinesFullChange() {
    const QString text = EditHeadLinesFull->text();
    const QString one_line = line_breaks_to_blanks(text);
    if (one_line != text) {
        const int caret = EditHeadLinesFull->cursorPosition();
        const QSignalBlocker detached(EditHeadLinesFull);
        EditHeadLinesFull->setText(one_line);
        EditHeadLinesFull->setCursorPosition(
            int(line_breaks_to_blanks(QStringView(text).left(caret)).size()));
    }
    any_modification_to_buttons_display();
    EditHeadLinesFull->setToolTip(QString());
}

void TForm1::RichEditArticleChange() {
    any_modification_to_buttons_display();
}

void TForm1::SpeedButtonUndoClick() {
    RichEditArticle->undo();
}

void TForm1::SpeedButtonSaveArtClick() {
    // Nothing edited: Save tries again to write what a failed write left.
    if (!edit_state_->modified() && ws.current_unwritten()) {
        const RecordOnShow on_show = ws.on_show;
        if (settle_db_write(write_current_db(ws)) && ws.on_show.isEmpty())
            open_record(on_show, true); // a merge rebuilt the list
        reset_all_modified_to_false();
        return;
    }
    SaveNoteTask();
}
