/*
 * Keeps the dates, day counts and status colour of the task options panel in step while the user
 * edits them. Picked dates, keys released in the days edits and box clicks each reach a handler,
 * which reads the controls, asks the rule functions for the matching values and writes them back.
 * Except for the done box, the handlers correct the completion date first, because the warning
 * dates and day counts are measured from it. The modified callback comes last, once the edit has
 * been taken.
 */
#include "ui/task_panel_handlers.h"

#include "record/task_options.h"
#include "record/task_panel_rules.h"
#include "store/session.h"
#include "ui/task_panel.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QLineEdit>
#include <QSignalBlocker>

TaskPanelHandlers::TaskPanelHandlers(TaskPanel* panel, Session& session,
                                     std::function<void()> mark_modified, QObject* parent)
    : QObject(parent), panel_(panel), session_(session), mark_modified_(std::move(mark_modified)) {
    connect_close_up(panel_->completion_date_edit(), &TaskPanelHandlers::completion_date_picked);
    connect_close_up(panel_->yellow_date_edit(), &TaskPanelHandlers::yellow_date_picked);
    connect_close_up(panel_->red_date_edit(), &TaskPanelHandlers::red_date_picked);
    // Key events are watched, not text changes, so the setText() in picker_close_up() does not
    // come back as an edit.
    panel_->yellow_days_edit()->installEventFilter(this);
    panel_->red_days_edit()->installEventFilter(this);
    // clicked, unlike toggled, comes from the user only, never from setChecked.
    connect(panel_->done_box(), &QCheckBox::clicked, this, &TaskPanelHandlers::done_clicked);
    connect(panel_->weekly_box(), &QCheckBox::clicked, this, &TaskPanelHandlers::weekly_clicked);
    connect(panel_->monthly_box(), &QCheckBox::clicked, this, &TaskPanelHandlers::monthly_clicked);
}

// The calendar is asked for here, so the picker's own connection that takes
// the chosen date is made first and the handler sees the date already set.
void TaskPanelHandlers::connect_close_up(QDateEdit* picker, void (TaskPanelHandlers::*handler)()) {
    // Qt returns a calendar only for an edit whose calendar popup is on, so the panel must have
    // set that before this object is built.
    QCalendarWidget* calendar = picker->calendarWidget();
    // clicked reports the mouse, activated the Return key or a double click, so a date chosen by
    // keyboard counts too.
    connect(calendar, &QCalendarWidget::clicked, this, handler);
    connect(calendar, &QCalendarWidget::activated, this, handler);
}

void TaskPanelHandlers::change_status_by_color() {
    // Read once, so the status and the date noted in the session belong to the same day.
    const QDate today = session_.clock();
    const TaskOptions options = task_options_from_panel(panel_->state().values, today);
    session_.today_yyyymmdd = date_text(today);
    panel_->set_status_colour(options.status);
}

void TaskPanelHandlers::warning_dates_for_completion() {
    // The leading :: names the free function; without it the lookup stops at this member, which
    // takes no arguments.
    const YellowRedDates dates = ::warning_dates_for_completion(
        panel_->completion_date_edit()->date(), panel_->yellow_days_edit()->text(),
        panel_->red_days_edit()->text());
    panel_->yellow_date_edit()->setDate(dates.yellow);
    panel_->red_date_edit()->setDate(dates.red);
}

void TaskPanelHandlers::correct_completion_date() {
    QDateEdit* completed = panel_->completion_date_edit();
    completed->setDate(corrected_completion_date(completed->date(), session_.clock()));
}

void TaskPanelHandlers::completion_date_picked() {
    correct_completion_date();
    warning_dates_for_completion();
    change_status_by_color();
    mark_modified_();
}

void TaskPanelHandlers::picker_close_up(QDateEdit* picker, QLineEdit* edit) {
    correct_completion_date();
    const PickedDaysPrior picked =
        days_prior_by_picked_date(picker->date(), panel_->completion_date_edit()->date());
    // The rule gives back a date and a count that belong together, so both are written, not the
    // count alone.
    picker->setDate(picked.date);
    edit->setText(picked.days_text);
    change_status_by_color();
    mark_modified_();
}

void TaskPanelHandlers::yellow_date_picked() {
    picker_close_up(panel_->yellow_date_edit(), panel_->yellow_days_edit());
}

void TaskPanelHandlers::red_date_picked() {
    picker_close_up(panel_->red_date_edit(), panel_->red_days_edit());
}

void TaskPanelHandlers::days_edit_key_up(QLineEdit* edit, QDateEdit* picker) {
    correct_completion_date();
    // Without result rows the picker, the status and the modified mark stay as they are.
    if (session_.result_rows.isEmpty())
        return;
    const std::optional<QDate> date =
        picker_date_by_days_edit(edit->text(), panel_->completion_date_edit()->date());
    // Text that gives no date is wiped, and the picker keeps the date it had.
    if (!date) {
        edit->clear();
        return;
    }
    picker->setDate(*date);
    change_status_by_color();
    mark_modified_();
}

void TaskPanelHandlers::yellow_days_edited() {
    days_edit_key_up(panel_->yellow_days_edit(), panel_->yellow_date_edit());
}

void TaskPanelHandlers::red_days_edited() {
    days_edit_key_up(panel_->red_days_edit(), panel_->red_date_edit());
}

void TaskPanelHandlers::done_clicked() {
    // Set by every click, also one that takes the tick away again: it tells that the box was used,
    // not its state.
    session_.done_toggled = true;
    change_status_by_color();
    mark_modified_();
}

void TaskPanelHandlers::weekly_clicked() {
    correct_completion_date();
    // Only a tick clears the other box, so both may be off but a click never leaves both on.
    if (panel_->weekly_box()->isChecked()) {
        const QSignalBlocker quiet(panel_->monthly_box());
        panel_->monthly_box()->setChecked(false);
    }
    mark_modified_();
}

void TaskPanelHandlers::monthly_clicked() {
    correct_completion_date();
    if (panel_->monthly_box()->isChecked()) {
        const QSignalBlocker quiet(panel_->weekly_box());
        panel_->weekly_box()->setChecked(false);
    }
    mark_modified_();
}

bool TaskPanelHandlers::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress)
        key_pressed_in_ = watched;
    else if (event->type() == QEvent::FocusIn)
        key_pressed_in_ = nullptr;
    // The press has already changed the text, so the handler reads the new one. A release does not
    // clear the mark: with two overlapping keys, both releases run the handler.
    if (event->type() == QEvent::KeyRelease && watched == key_pressed_in_) {
        if (watched == panel_->yellow_days_edit())
            yellow_days_edited();
        else if (watched == panel_->red_days_edit())
            red_days_edited();
    }
    return QObject::eventFilter(watched, event);
}
