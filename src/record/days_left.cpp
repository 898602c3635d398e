#include "record/days_left.h"

#include "record/comma_text.h"
#include "record/task_options.h"

#include <QCoreApplication>

std::optional<QString> days_left_bar_from_task_opt(QStringView options) {
    const QStringList fields = comma_split(options);
    if (fields.size() != task_field_count)
        return std::nullopt;
    if (fields[TaskField::status] == u"3")
        return QStringLiteral("completed");
    return fields[TaskField::days_left];
}

std::optional<int> days_overdue(QStringView options, QDate today) {
    const QStringList fields = comma_split(options);
    if (fields.size() != task_field_count || fields[TaskField::status] == u"3")
        return std::nullopt;
    const QString& date = fields[TaskField::completion_date];
    if (date.size() != 8 || !IsDigit(date))
        return std::nullopt;
    const QDate completion = QDate::fromString(date, QStringLiteral("yyyyMMdd"));
    if (!completion.isValid() || completion >= today)
        return std::nullopt;
    return int(completion.daysTo(today));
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
