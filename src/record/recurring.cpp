#include "record/recurring.h"

#include "record/comma_text.h"
#include "record/status.h"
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

void move_if_due(QStringList& f, QDate today) {
    const bool weekly = IsDigit(f[TaskField::weekly_day]);
    const bool monthly = IsDigit(f[TaskField::monthly_day]);
    if (!(weekly || monthly) || f[TaskField::done_flag] != u"1")
        return;
    if (!(tdate_by_yyyymmdd(f[TaskField::completion_date], today) < today))
        return;
    const QDate next = monthly ? next_monthly(today, count_of(f[TaskField::monthly_day]))
                               : next_weekly(today, count_of(f[TaskField::weekly_day]));
    // A huge weekly day would give a date past 9999, which no date text can
    // hold; moving there would read back as 1 January 2020.
    if (next.year() > 9999)
        return;
    f[TaskField::completion_date] = date_text(next);
    f[TaskField::done_flag] = QStringLiteral("0");
}

void evaluate(QStringList& f, QDate today) {
    const QDate completion = tdate_by_yyyymmdd(f[TaskField::completion_date], today);
    f[TaskField::days_left] = QString::number(days_left_count(today, completion));
    const QDate yellow = completion.addDays(-days_prior_count(f[TaskField::yellow_days]));
    const QDate red = completion.addDays(-days_prior_count(f[TaskField::red_days]));
    const bool done = f[TaskField::done_flag] == u"1";
    f[TaskField::status] = status_rule(today, yellow, red, done).status;
}

} // namespace

QString shift_task_options(QStringView options, QDate today) {
    QStringList fields = comma_split(options);
    if (fields.size() == task_field_count) {
        move_if_due(fields, today);
        evaluate(fields, today);
    }
    return comma_join(fields);
}
