#pragma once

#include "record/task_panel_rules.h"

#include <QDate>
#include <QString>
#include <QStringView>

// What an add or a save may store, apart from the edit itself: keywords the
// file can hold on one header line, and the options of a saved task.

// Each line break (CR LF, CR, LF, U+2028, U+2029) of the keywords field made
// a blank, so the header stays one line in the file.
QString line_breaks_to_blanks(QStringView field);
// The keywords field as keywords: line breaks made blanks, then trimmed.
QString keys_of_field(QStringView field);

// Why the file cannot hold `keys` in `header`, the line built for them, or an
// empty text. A marker would start a record or the options when read back;
// the index reads only max_header_text characters after the header marker.
QString keys_refusal_message(QStringView keys, QStringView header);

// The monthly day to store: the one in `stored` (the record's header text as
// it stands) while the box stays ticked and the completion date keeps its day
// of the month, so a task on the 31st shown on 30 April still comes back on
// the 31st; else the shown completion date's day (empty when unticked).
std::optional<int> monthly_day_to_store(const TaskPanelState& panel, QDate today,
                                        QStringView stored);

// The options a task without any (an imported note in tasks mode) gets when
// it is saved: due today, no warning days, no repetition, not done.
TaskPanelState options_due_today(QDate today);
QString options_given_message(QStringView keys);
