#pragma once

#include "record/task_options.h"

#include <QDate>
#include <QString>
#include <QStringView>

// Re-evaluates a task's options as of `today`: a done weekly or monthly task
// whose completion date has passed moves to its next date with its done flag
// cleared; status and days left are recomputed; days-prior counts above 1000
// become 0.
void shift_task_options(TaskOptions& options, QDate today);

// The same on a task's options text (the part of its header after the task
// marker), written back as text. Options that are not 16 fields are only
// re-joined.
QString shift_task_options(QStringView options, QDate today);
