#pragma once

#include "record/status.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QStringView>

// Which tasks to remind of, and what the tray says about today's colours.
// Each task is reminded once per colour it turns (yellow, then red); the
// colour last reminded is remembered per task keywords, and forgotten once the
// task is white or green again, so a task that turns yellow a second time is
// told again.

struct TaskReminder {
    QString keys;
    Status status = Status::None; // Yellow or Red
    QString due;                  // completion date, yyyy-MM-dd
    qint64 days_left = 0;         // whole days to the completion date, 0 when today or past
};

// Task keywords -> the status last reminded (Yellow or Red).
using RemindedColours = QMap<QString, Status>;

struct ReminderPass {
    QList<TaskReminder> due;    // to tell now, in file order
    RemindedColours remembered; // what to remember from now on
};

// The tasks of `tasks_db` yellow or red as of `today` whose colour differs
// from the one `reminded` holds for them. Statuses are evaluated for today,
// not read from the stored flags, which date from the last write.
ReminderPass reminder_pass(const QStringList& tasks_db, QDate today,
                           const RemindedColours& reminded);

struct ColourCounts {
    int red = 0;
    int yellow = 0;
};
ColourCounts count_task_colours(const QStringList& tasks_db, QDate today);

// The remembered colours as one settings value (comma text of "<status><keys>"
// items) and back; items that do not read as such are dropped.
QString reminded_to_text(const RemindedColours& reminded);
RemindedColours reminded_from_text(QStringView text);

struct NotificationText {
    QString summary;
    QString body;
    QString keys; // the task a click shows; empty for a summary of several
};
// One notification per task up to `single_limit`; the rest are told together.
QList<NotificationText> notification_texts(const QList<TaskReminder>& due, int single_limit = 5);

// "Halvedon: 2 red and 3 yellow tasks today" (or "no red or yellow tasks").
QString colour_counts_text(ColourCounts counts);
