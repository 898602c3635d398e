#include "record/days_left.h"

#include "record/task_options.h"

#include <QCoreApplication>

std::optional<QString> days_left_bar_from_task_opt(QStringView options) {
    const std::optional<TaskOptions> task = TaskOptions::parse(options);
    if (!task)
        return std::nullopt;
    if (task->status == Status::Done)
        return QStringLiteral("completed");
    return task->days_left_text();
}

std::optional<int> days_overdue(QStringView options, QDate today) {
    const std::optional<TaskOptions> task = TaskOptions::parse(options);
    if (!task || task->status == Status::Done || !task->completion.isValid() ||
        task->completion >= today)
        return std::nullopt;
    return int(task->completion.daysTo(today));
}

QString overdue_column_text(int days) {
    return QChar(0x2212) + QString::number(days);
}

QString overdue_words(int days) {
    // English has no plural forms of its own in the translations, so its
    // singular is a text of its own; German and Russian decline %n.
    if (days == 1)
        return QCoreApplication::translate("DaysLeft", "1 day overdue");
    return QCoreApplication::translate("DaysLeft", "%n days overdue", nullptr, days);
}
