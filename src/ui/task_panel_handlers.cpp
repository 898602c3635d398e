#include "ui/task_panel_handlers.h"

#include "store/workspace.h"
#include "tasks/task_options.h"
#include "tasks/task_panel_rules.h"
#include "ui/task_panel.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QLineEdit>
#include <QSignalBlocker>

TaskPanelHandlers::TaskPanelHandlers(TaskPanel* panel, Workspace& ws,
                                     std::function<void()> mark_modified, QObject* parent)
    : QObject(parent), panel_(panel), ws_(ws), mark_modified_(std::move(mark_modified)) {
    connect_close_up(panel_->DateTimePickerCompleted,
                     &TaskPanelHandlers::DateTimePickerCompletedCloseUp);
    connect_close_up(panel_->DateTimePickerYellow, &TaskPanelHandlers::DateTimePickerYellowCloseUp);
    connect_close_up(panel_->DateTimePickerRed, &TaskPanelHandlers::DateTimePickerRedCloseUp);
    panel_->EditYellow->installEventFilter(this);
    panel_->EditRed->installEventFilter(this);
    // clicked, unlike toggled, comes from the user only, never from setChecked.
    connect(panel_->CheckBoxDone, &QCheckBox::clicked, this, &TaskPanelHandlers::CheckBoxDoneClick);
    connect(panel_->CheckBoxWeekly, &QCheckBox::clicked, this,
            &TaskPanelHandlers::CheckBoxWeeklyClick);
    connect(panel_->CheckBoxMonthly, &QCheckBox::clicked, this,
            &TaskPanelHandlers::CheckBoxMonthlyClick);
}

// The calendar is asked for here, so the picker's own connection that takes
// the chosen date is made first and the handler sees the date already set.
void TaskPanelHandlers::connect_close_up(QDateEdit* picker, void (TaskPanelHandlers::*handler)()) {
    QCalendarWidget* calendar = picker->calendarWidget();
    connect(calendar, &QCalendarWidget::clicked, this, handler);
    connect(calendar, &QCalendarWidget::activated, this, handler);
}

void TaskPanelHandlers::change_status_by_color() {
    const QDate today = ws_.clock();
    const TaskOpt opt = recalc_dates_color01_Done_01_status03(panel_->state().values, today);
    ws_.today_yyyymmdd = date_text(today);
    panel_->set_status_colour(opt.status);
}

void TaskPanelHandlers::recalc_Pickeryellow_red_by_Completed_date() {
    const YellowRedDates dates = ::recalc_Pickeryellow_red_by_Completed_date(
        panel_->DateTimePickerCompleted->date(), panel_->EditYellow->text(),
        panel_->EditRed->text());
    panel_->DateTimePickerYellow->setDate(dates.yellow);
    panel_->DateTimePickerRed->setDate(dates.red);
}

void TaskPanelHandlers::correct_completion_date() {
    QDateEdit* completed = panel_->DateTimePickerCompleted;
    completed->setDate(corrected_completion_date(completed->date(), ws_.clock()));
}

void TaskPanelHandlers::DateTimePickerCompletedCloseUp() {
    correct_completion_date();
    recalc_Pickeryellow_red_by_Completed_date();
    change_status_by_color();
    mark_modified_();
}

void TaskPanelHandlers::picker_close_up(QDateEdit* picker, QLineEdit* edit) {
    correct_completion_date();
    const PickedDaysPrior picked =
        days_prior_by_picked_date(picker->date(), panel_->DateTimePickerCompleted->date());
    picker->setDate(picked.date);
    edit->setText(picked.days_text);
    change_status_by_color();
    mark_modified_();
}

void TaskPanelHandlers::DateTimePickerYellowCloseUp() {
    picker_close_up(panel_->DateTimePickerYellow, panel_->EditYellow);
}

void TaskPanelHandlers::DateTimePickerRedCloseUp() {
    picker_close_up(panel_->DateTimePickerRed, panel_->EditRed);
}

void TaskPanelHandlers::days_edit_key_up(QLineEdit* edit, QDateEdit* picker) {
    correct_completion_date();
    if (ws_.lv_rows.isEmpty())
        return;
    const std::optional<QDate> date =
        picker_date_by_days_edit(edit->text(), panel_->DateTimePickerCompleted->date());
    if (!date) {
        edit->clear();
        return;
    }
    picker->setDate(*date);
    change_status_by_color();
    mark_modified_();
}

void TaskPanelHandlers::EditYellowKeyUp() {
    days_edit_key_up(panel_->EditYellow, panel_->DateTimePickerYellow);
}

void TaskPanelHandlers::EditRedKeyUp() {
    days_edit_key_up(panel_->EditRed, panel_->DateTimePickerRed);
}

void TaskPanelHandlers::CheckBoxDoneClick() {
    ws_.done_toggled = true;
    change_status_by_color();
    mark_modified_();
}

void TaskPanelHandlers::CheckBoxWeeklyClick() {
    correct_completion_date();
    if (panel_->CheckBoxWeekly->isChecked()) {
        const QSignalBlocker quiet(panel_->CheckBoxMonthly);
        panel_->CheckBoxMonthly->setChecked(false);
    }
    mark_modified_();
}

void TaskPanelHandlers::CheckBoxMonthlyClick() {
    correct_completion_date();
    if (panel_->CheckBoxMonthly->isChecked()) {
        const QSignalBlocker quiet(panel_->CheckBoxWeekly);
        panel_->CheckBoxWeekly->setChecked(false);
    }
    mark_modified_();
}

bool TaskPanelHandlers::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress)
        key_pressed_in_ = watched;
    else if (event->type() == QEvent::FocusIn)
        key_pressed_in_ = nullptr;
    if (event->type() == QEvent::KeyRelease && watched == key_pressed_in_) {
        if (watched == panel_->EditYellow)
            EditYellowKeyUp();
        else if (watched == panel_->EditRed)
            EditRedKeyUp();
    }
    return QObject::eventFilter(watched, event);
}
