#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>

// Text of the "Days left" column for a task options text (the part of a task
// header after the task marker): "completed" for status "3", else field 9 as
// stored. Nothing when the options do not split into 16 fields.
std::optional<QString> days_left_bar_from_task_opt(QStringView options);

// Whole days a task that is not completed lies past its completion date
// (field 0, eight digits of a calendar date) as of `today`. The stored field 9
// says 0 for such a task; this tells how late it is. Nothing when the task is
// not late, is completed, or its options do not split into 16 fields.
std::optional<int> days_overdue(QStringView options, QDate today);

// "−3": the days-left column's text for a task `days` days late.
QString overdue_column_text(int days);

// "3 days overdue", translated, for screen readers and tool tips.
QString overdue_words(int days);
