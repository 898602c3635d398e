/*
 * Gives the days-left text of one task from its options, checking the field count before a field
 * is indexed.
 */
#include "tasks/days_left.h"

#include "tasks/comma_text.h"
#include "tasks/task_options.h"

std::optional<QString> days_left_bar_from_task_opt(QStringView options) {
    const QStringList fields = comma_split(options);
    if (fields.size() != task_field_count)
        return std::nullopt;
    if (fields[TaskField::status] == u"3")
        return QStringLiteral("completed");
    return fields[TaskField::days_left];
}
