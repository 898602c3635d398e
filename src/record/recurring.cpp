#include "record/recurring.h"

#include "record/comma_text.h"
#include "record/task_options.h"

namespace {

// Next day on or after today that falls on weekday `w` (1 = Monday).
QDate next_weekly(QDate today, qint64 w) {
    const qint64 d = today.dayOfWeek();
    return today.addDays(w >= d ? w - d : w - d + 7);
}

// Day `m` of this month when still to come (clamped to the month's length),
// else day `m` of next month (clamped likewise).
QDate next_monthly(QDate today, qint64 m) {
    const qint64 g = today.day();
    if (m >= g)
        return today.addDays(qMin<qint64>(m, today.daysInMonth()) - g);
    return today.addDays(m - g).addMonths(1);
}

void move_if_due(TaskOptions& options, QDate today) {
    if (!(options.weekly_day || options.monthly_day) || !options.done)
        return;
    if (!(options.completion_on(today) < today))
        return;
    const QDate next = options.monthly_day ? next_monthly(today, *options.monthly_day)
                                           : next_weekly(today, *options.weekly_day);
    // A huge weekly day would give a date past 9999, which no date text can
    // hold; moving there would read back as 1 January 2020.
    if (next.year() > 9999)
        return;
    options.completion = next;
    options.completion_misdated = false;
    options.done = false;
}

} // namespace

void shift_task_options(TaskOptions& options, QDate today) {
    move_if_due(options, today);
    options.evaluate(today);
}

QString shift_task_options(QStringView text, QDate today) {
    std::optional<TaskOptions> options = TaskOptions::parse(text);
    if (!options)
        return comma_join(comma_split(text));
    shift_task_options(*options, today);
    return options->format();
}
