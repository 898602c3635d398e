/*
 * Brings task headers up to date for a given day. Each task header in the database is split into
 * fields, moved to its next date if it is a finished repeating task, then given a new days-left
 * count and status, and joined again. The move must come before the evaluation, which reads the
 * completion date and done flag that the move may have changed.
 */
#include "tasks/recurring.h"

#include "store/db_format.h"
#include "tasks/comma_text.h"
#include "tasks/status.h"
#include "tasks/task_options.h"

namespace {

// Next day on or after today that falls on weekday `w` (1 = Monday).
QDate next_weekly(QDate today, qint64 w) {
    const qint64 d = today.dayOfWeek();
    // On a Wednesday (3), weekday 3 gives today and weekday 1 gives 1 - 3 + 7 = 5 days on, the
    // next Monday.
    return today.addDays(w >= d ? w - d : w - d + 7);
}

// Day `m` of this month when still to come (clamped to the month's length),
// else day `m` of next month (clamped likewise).
QDate next_monthly(QDate today, qint64 m) {
    const qint64 g = today.day();
    // On 30 April, day 31 is clamped to 30 and gives today.
    if (m >= g)
        return today.addDays(qMin<qint64>(m, today.daysInMonth()) - g);
    // Steps back to day `m` of this month, then a month on; addMonths does the clamping. From 31
    // January, day 30 goes through 30 January to the last day of February.
    return today.addDays(m - g).addMonths(1);
}

void move_if_due(QStringList& f, QDate today) {
    const bool weekly = IsDigit(f[TaskField::weekly_day]);
    const bool monthly = IsDigit(f[TaskField::monthly_day]);
    if (!(weekly || monthly) || f[TaskField::done_flag] != u"1")
        return;
    // A task completed for today stays put until tomorrow. When both repeat fields are set, the
    // monthly one decides.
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
    // Both limits count back from the completion date: 5 yellow days before 20 May give 15 May.
    const QDate yellow = completion.addDays(-days_prior_count(f[TaskField::yellow_days]));
    const QDate red = completion.addDays(-days_prior_count(f[TaskField::red_days]));
    const bool done = f[TaskField::done_flag] == u"1";
    f[TaskField::status] = status_rule(today, yellow, red, done).status;
}

} // namespace

QString weekly_monthly_shift_one_task(QStringView line, QDate today) {
    const qsizetype at = line.indexOf(task_marker);
    if (at < 0)
        return line.toString();
    const QStringView prefix = line.left(at + task_marker.size());
    QStringList fields = comma_split(line.mid(at + task_marker.size()));
    if (fields.size() == task_field_count) {
        move_if_due(fields, today);
        evaluate(fields, today);
    }
    return prefix.toString() + comma_join(fields);
}

std::vector<qsizetype> shift_repeating_tasks(Workspace& ws, QDate today) {
    ws.today_yyyymmdd = date_text(today);
    return ws.tasks
        .apply([&](LineStore& db, DbChange& change) {
            for (qsizetype i = 0; i < db.size(); ++i) {
                const QString line = db.at(i);
                const QStringView text = trimmed_view(line);
                if (!is_header_trimmed(text) || !text.contains(task_marker))
                    continue;
                QString shifted = weekly_monthly_shift_one_task(text, today);
                // Compared with the untrimmed line, so a header that only lost blanks around it is
                // reported as changed too.
                if (shifted != line)
                    change.replaced.push_back(i);
                db.replace(i, std::move(shifted));
            }
        })
        .replaced;
}
