#pragma once

#include "record/task_options.h"

#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>

// The task options panel's rules, apart from its widgets: how the completion
// date, the two days-prior counts and the yellow and red dates stay consistent.

// A completion date before today becomes today.
QDate corrected_completion_date(QDate completed, QDate today);

struct YellowRedDates {
    QDate yellow, red;
};

// The yellow and red dates implied by the completion date and the two edits.
YellowRedDates warning_dates_for_completion(QDate completed, QStringView yellow_text,
                                            QStringView red_text);

// A yellow or red date chosen in its calendar, made consistent with the
// completion date: the date kept and the days-prior text the edit shows.
// A date later than the completion date is pulled back to it with "0".
struct PickedDaysPrior {
    QDate date;
    QString days_text;
};
PickedDaysPrior days_prior_by_picked_date(QDate picked, QDate completed);

// What a key released in a days-prior edit does: the picker's new date when
// the text is all digits; nothing when it is not (the edit is then emptied).
std::optional<QDate> picker_date_by_days_edit(QStringView edit_text, QDate completed);

// What the task panel holds when it is evaluated.
struct TaskPanelValues {
    QDate completed, yellow, red;
    QString yellow_days_text, red_days_text; // the days-prior edits, as typed
    bool done = false;
};

// The options the panel's values give as of `today`: dates, the days-prior
// counts as typed (not capped), flags, status and days left; no repetition.
// The caller refreshes Session::today_yyyymmdd with date_text(today).
TaskOptions task_options_from_panel(const TaskPanelValues& panel, QDate today);

// Repetition fields as the save and the add write them: the completion
// date's weekday (1 = Monday) or day of month when the box is ticked, else nothing.
std::optional<int> weekly_day_of(QDate completed, bool weekly_ticked);
std::optional<int> monthly_day_of(QDate completed, bool monthly_ticked);

// Everything the add and the save take from the panel: the evaluated values
// and the two repetition boxes.
struct TaskPanelState {
    TaskPanelValues values;
    bool weekly = false;
    bool monthly = false;
};
