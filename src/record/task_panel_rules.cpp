/*
 * Days-prior counts are subtracted from the completion date to give the yellow and red dates, and
 * a picked date is turned back into a count. No state is kept between calls. The final conversion
 * to options takes dates and counts as given, without checking that they agree.
 */
#include "record/task_panel_rules.h"

#include "record/task_options.h"

QDate corrected_completion_date(QDate completed, QDate today) {
    return completed < today ? today : completed;
}

// The edits' counts have no upper bound here, unlike the stored fields.
YellowRedDates warning_dates_for_completion(QDate completed, QStringView yellow_text,
                                            QStringView red_text) {
    // A text that is not all digits counts as 0, which puts that date on the completion date
    // itself.
    return {completed.addDays(-count_of(yellow_text)), completed.addDays(-count_of(red_text))};
}

PickedDaysPrior days_prior_by_picked_date(QDate picked, QDate completed) {
    // Later-than is decided on the date texts, as everywhere dates are ordered.
    if (date_text(picked) > date_text(completed))
        return {completed, QStringLiteral("0")};
    // Never negative here: picked 1 March with completion 4 March gives "3", which count_of turns
    // back into 1 March.
    return {picked, QString::number(picked.daysTo(completed))};
}

std::optional<QDate> picker_date_by_days_edit(QStringView edit_text, QDate completed) {
    // Tested first because count_of would read such text as 0 and move the picker to the
    // completion date.
    if (!IsDigit(edit_text))
        return std::nullopt;
    return completed.addDays(-count_of(edit_text));
}

TaskOptions task_options_from_panel(const TaskPanelValues& panel, QDate today) {
    // Status follows from the panel's dates, not from the typed counts.
    const StatusFlags flags = status_rule(today, panel.yellow, panel.red, panel.done);
    TaskOptions opt;
    opt.completion = panel.completed;
    opt.set_days_prior_texts(panel.yellow_days_text, panel.red_days_text);
    opt.yellow_flag = flags.yellow;
    opt.red_flag = flags.red;
    opt.done = panel.done;
    opt.status = flags.status;
    opt.days_left = int(days_left_count(today, panel.completed));
    return opt;
}

std::optional<int> weekly_day_of(QDate completed, bool weekly_ticked) {
    return weekly_ticked ? std::optional<int>(completed.dayOfWeek()) : std::nullopt;
}

std::optional<int> monthly_day_of(QDate completed, bool monthly_ticked) {
    return monthly_ticked ? std::optional<int>(completed.day()) : std::nullopt;
}
