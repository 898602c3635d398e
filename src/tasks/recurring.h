#pragma once

#include "store/workspace.h"

#include <QDate>
#include <QString>
#include <QStringView>

#include <vector>

// Re-evaluates one trimmed task header as of `today`: a done weekly or monthly
// task whose completion date has passed moves to its next date with its done
// flag cleared; status and days left are always recomputed; days-prior counts
// above 1000 become "0". Options that are not 16 fields are only re-joined.
// A text without the task marker is returned unchanged.
QString weekly_monthly_shift_one_task(QStringView line, QDate today);

// Sets ws.today_yyyymmdd and replaces every task header line of ws.tasks.lines()
// by its trimmed, re-evaluated text. Other lines are left alone. Returns the
// lines whose text changed.
std::vector<qsizetype> shift_repeating_tasks(Workspace& ws, QDate today);
