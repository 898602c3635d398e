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

void MainWindow::install_keyboard() {
    install_menu_keys();
    install_tool_keys();
    auto on_key = [this](const QKeySequence& key, QWidget* where, Qt::ShortcutContext context,
                         auto slot) {
        auto* shortcut = new QShortcut(key, where);
        shortcut->setContext(context);
        connect(shortcut, &QShortcut::activated, this, slot);
    };
    on_key(QKeySequence::Find, this, Qt::WindowShortcut, &MainWindow::focus_search_field);
    on_key(QKeySequence(Qt::Key_Escape), keywords_edit, Qt::WidgetShortcut,
           &MainWindow::focus_search_field);
    on_key(QKeySequence(Qt::Key_Escape), body_edit, Qt::WidgetShortcut,
           &MainWindow::focus_search_field);
    on_key(QKeySequence(Qt::Key_Down), search_edit, Qt::WidgetShortcut,
           &MainWindow::focus_result_list);
    for (QDateEdit* picker : {task_panel->completion_date_edit(), task_panel->yellow_date_edit(),
                              task_panel->red_date_edit()}) {
        for (const QKeySequence& key :
             {QKeySequence(Qt::Key_F4), QKeySequence(Qt::ALT | Qt::Key_Down)}) {
            auto* shortcut = new QShortcut(key, picker);
            shortcut->setContext(Qt::WidgetShortcut);
            connect(shortcut, &QShortcut::activated, picker, [picker] { open_calendar(picker); });
        }
    }
}

void MainWindow::install_menu_keys() {
    for (QAction* title : menuBar()->actions()) {
        set_accelerator(title, tr("&File"));
        set_accelerator(title, tr("&Edit"));
        set_accelerator(title, tr("&Service"));
        set_accelerator(title, tr("&Help"));
    }
    const std::pair<QAction*, QString> items[] = {
        {new_action, tr("&New")},       {open_action, tr("&Open")},
        {save_action, tr("&Save")},     {save_as_action, tr("Save &as")},
        {import_action, tr("&Import")}, {export_action, tr("&Export")},
        {exit_action, tr("E&xit")},     {options_action, tr("&Options")},
        {about_action, tr("&About")},   {help_action, tr("&Help")},
    };
    for (const auto& [action, text] : items)
        set_accelerator(action, text);
    set_accelerator(undo_delete_action, tr("&Undo delete"));
    set_accelerator(trash_action, tr("&Recently deleted and changed\u2026"));
    open_action->setShortcut(QKeySequence::Open);
    save_action->setShortcut(QKeySequence::Save);
    exit_action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    help_action->setShortcut(QKeySequence::HelpContents);
}

// The tool bar's own commands; the captions and hints stay as they are.
void MainWindow::install_tool_keys() {
    add_button->setShortcut(QKeySequence(Qt::ALT | Qt::Key_A));
    delete_button->setShortcut(QKeySequence(Qt::ALT | Qt::Key_D));
    mode_button->setShortcut(QKeySequence(Qt::ALT | Qt::Key_T));
    paste_button->setShortcut(QKeySequence(Qt::ALT | Qt::Key_P));
    undo_button->setShortcut(QKeySequence(Qt::ALT | Qt::Key_U));
    body_search_box->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
    QToolButton* filters[] = {white_filter_button, yellow_filter_button, red_filter_button,
                              green_filter_button, all_filter_button};
    for (int i = 0; i < 5; ++i)
        filters[i]->setShortcut(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + i)));
}

void MainWindow::focus_search_field() {
    search_edit->setFocus(Qt::ShortcutFocusReason);
    search_edit->selectAll();
}

// The row on show stays the current one, so entering the list opens nothing new.
void MainWindow::focus_result_list() {
    result_list->setFocus(Qt::ShortcutFocusReason);
}
