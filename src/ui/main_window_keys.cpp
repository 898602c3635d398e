// Keyboard access: every command has a key, the menus have accelerators, and a
// few keys move between the search field, the result list and the editors.
// Each key only triggers what the mouse would; none adds a behaviour.
#include "ui/main_window.h"

#include "ui/task_panel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

namespace {

// Underlines the accelerator letter: `text` is the caption with '&' before it.
void set_accelerator(QAction* action, const QString& text) {
    if (action->text() == QString(text).remove(u'&'))
        action->setText(text);
}

// Opens a date picker's calendar as a press on its arrow does: the picker
// offers no other way, and only a date picked there counts as the close-up.
void open_calendar(QDateEdit* picker) {
    QStyleOptionComboBox option;
    option.initFrom(picker);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QPointF arrow =
        picker->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, picker)
            .center();
    QMouseEvent press(QEvent::MouseButtonPress, arrow, picker->mapToGlobal(arrow), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(picker, &press);
}

} // namespace

void TForm1::install_keyboard() {
    install_menu_keys();
    install_tool_keys();
    auto on_key = [this](const QKeySequence& key, QWidget* where, Qt::ShortcutContext context,
                         auto slot) {
        auto* shortcut = new QShortcut(key, where);
        shortcut->setContext(context);
        connect(shortcut, &QShortcut::activated, this, slot);
    };
    on_key(QKeySequence::Find, this, Qt::WindowShortcut, &TForm1::focus_search_field);
    on_key(QKeySequence(Qt::Key_Escape), EditHeadLinesFull, Qt::WidgetShortcut,
           &TForm1::focus_search_field);
    on_key(QKeySequence(Qt::Key_Escape), RichEditArticle, Qt::WidgetShortcut,
           &TForm1::focus_search_field);
    on_key(QKeySequence(Qt::Key_Down), EditInput, Qt::WidgetShortcut, &TForm1::focus_result_list);
    for (QDateEdit* picker :
         {PanelTaskOpt->DateTimePickerCompleted, PanelTaskOpt->DateTimePickerYellow,
          PanelTaskOpt->DateTimePickerRed}) {
        for (const QKeySequence& key :
             {QKeySequence(Qt::Key_F4), QKeySequence(Qt::ALT | Qt::Key_Down)}) {
            auto* shortcut = new QShortcut(key, picker);
            shortcut->setContext(Qt::WidgetShortcut);
            connect(shortcut, &QShortcut::activated, picker, [picker] { open_calendar(picker); });
        }
    }
}

void TForm1::install_menu_keys() {
    for (QAction* title : menuBar()->actions()) {
        set_accelerator(title, tr("&File"));
        set_accelerator(title, tr("&Edit"));
        set_accelerator(title, tr("&Service"));
        set_accelerator(title, tr("&Help"));
    }
    const std::pair<QAction*, QString> items[] = {
        {MenuNew, tr("&New")},        {MenuOpen, tr("&Open")},       {MenuSave, tr("&Save")},
        {MenuSaveas, tr("Save &as")}, {MenuImport, tr("&Import")},   {MenuExport, tr("&Export")},
        {MenuExit, tr("E&xit")},      {MenuOptions, tr("&Options")}, {menuabout, tr("&About")},
        {menuhelp1, tr("&Help")},
    };
    for (const auto& [action, text] : items)
        set_accelerator(action, text);
    set_accelerator(MenuUndoDelete, tr("&Undo delete"));
    set_accelerator(MenuTrash, tr("&Recently deleted and changed\u2026"));
    MenuOpen->setShortcut(QKeySequence::Open);
    MenuSave->setShortcut(QKeySequence::Save);
    MenuExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    menuhelp1->setShortcut(QKeySequence::HelpContents);
}

// The tool bar's own commands; the captions and hints stay as they are.
void TForm1::install_tool_keys() {
    SpeedButtonAdd->setShortcut(QKeySequence(Qt::ALT | Qt::Key_A));
    SpeedButtonDel->setShortcut(QKeySequence(Qt::ALT | Qt::Key_D));
    SpeedButtonNotes_Tasks->setShortcut(QKeySequence(Qt::ALT | Qt::Key_T));
    SpeedButtonPasteFromClipboard->setShortcut(QKeySequence(Qt::ALT | Qt::Key_P));
    SpeedButtonUndo->setShortcut(QKeySequence(Qt::ALT | Qt::Key_U));
    CheckBoxArtSearch->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
    QToolButton* filters[] = {SpeedButtonW, SpeedButtonY, SpeedButtonR, SpeedButtong,
                              SpeedButtonAll};
    for (int i = 0; i < 5; ++i)
        filters[i]->setShortcut(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + i)));
}

void TForm1::focus_search_field() {
    EditInput->setFocus(Qt::ShortcutFocusReason);
    EditInput->selectAll();
}

// The row on show stays the current one, so entering the list opens nothing new.
void TForm1::focus_result_list() {
    ListViewHeadLinesRating->setFocus(Qt::ShortcutFocusReason);
}
