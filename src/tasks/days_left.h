#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Text of the "Days left" column for a task options text (the part of a task
// header after the task marker): "completed" for status "3", else field 9 as
// stored. Nothing when the options do not split into 16 fields.
std::optional<QString> days_left_bar_from_task_opt(QStringView options);
