#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

// Re-evaluates one trimmed task header as of `today` (see shift_task_options).
// A text without the task marker is returned unchanged.
QString weekly_monthly_shift_one_task(QStringView line, QDate today);
