/*
 * Splits a task header right after its marker, so keywords and marker pass through untouched and
 * only the options are evaluated for the day.
 */
#include "store/repeating_tasks.h"

#include "record/recurring.h"
#include "record/task_options.h"
#include "store/db_format.h"

QString weekly_monthly_shift_one_task(QStringView line, QDate today) {
    const qsizetype at = line.indexOf(task_marker);
    if (at < 0)
        return line.toString();
    const QStringView prefix = line.left(at + task_marker.size());
    return prefix.toString() + shift_task_options(line.mid(at + task_marker.size()), today);
}
