#pragma once

#include "store/session.h"

#include <QDate>
#include <QString>
#include <QStringView>

#include <vector>

// Re-evaluates one trimmed task header as of `today` (see shift_task_options).
// A text without the task marker is returned unchanged.
QString weekly_monthly_shift_one_task(QStringView line, QDate today);

// Sets session.today_yyyymmdd and replaces every task header line of session.tasks.lines()
// by its trimmed, re-evaluated text. Other lines are left alone. Returns the
// lines whose text changed.
std::vector<qsizetype> shift_repeating_tasks(Session& session, QDate today);
