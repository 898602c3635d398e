#include "ui/main_window.h"

#include "search/rating.h"
#include "store/record_edit.h"
#include "tasks/task_panel.h"
#include "ui/dialogs.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextEdit>

namespace {

// The editor's lines as typed: block texts, not toPlainText(), which would
// turn no-break spaces into blanks.
QStringList editor_lines(const QTextEdit* editor) {
    QStringList lines;
    for (QTextBlock b = editor->document()->begin(); b.isValid(); b = b.next())
        lines << b.text();
    return lines;
}

} // namespace

RecordEditInput TForm1::record_edit_input() const {
    RecordEditInput in;
    in.keys_field = EditHeadLinesFull->text();
    in.editor_lines = editor_lines(RichEditArticle);
    in.panel = PanelTaskOpt->state();
    in.search_field = EditInput->text();
    in.search_text_on = CheckBoxArtSearch->isChecked();
    in.today = today();
    return in;
}

void TForm1::SaveArt_reload_db(int lv_ind) {
    const QString search_text = EditInput->text();
    const RecordEditResult result = ::SaveArt_reload_db(ws, lv_ind, record_edit_input());
    if (!result.message.isEmpty())
        dialogs_->information(this, result.message);
    if (!result.write_error.isEmpty())
        dialogs_->information(this, result.write_error);
    if (result.outcome == EditOutcome::Done) {
        after_rebuild();
        {
            const QSignalBlocker detached(EditInput);
            EditInput->setText(search_text);
        }
        select_ListViewHeadLinesRating_by_LV_ind(SF_lv_ind_by_keys(ws.lv_rows, ws.sav_keys));
    }
    reset_all_modified_to_false();
}
