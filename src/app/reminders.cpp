/*
 * Works out from the lines of a tasks database which tasks are yellow or red on a given day, and
 * puts the result into words. reminder_pass and count_task_colours both go through for_each_task,
 * so they judge a task by the same shifted state. No state is kept here: the caller has to hold on
 * to the `remembered` colours of one pass and hand them to the next, and reminded_to_text and
 * reminded_from_text turn them into text and back for that.
 */
#include "app/reminders.h"

#include "record/comma_text.h"
#include "record/date_display.h"
#include "record/recurring.h"
#include "record/status.h"
#include "record/task_options.h"
#include "store/db_format.h"
#include "store/header_index.h"

#include <functional>

#include <QCoreApplication>

namespace {

// A task as of the day asked about, after the recurring shift, not as its header line stores it.
struct TaskState {
    QString keys;
    Status status = Status::None;
    QDate due;
};

// Every task header of the list as it stands today (the recurring shift
// applied, as the start-up would), in file order.
void for_each_task(const QStringList& db, QDate today,
                   const std::function<void(const TaskState&)>& visit) {
    for (const QString& line : db) {
        const QStringView text = trimmed_view(line);
        if (!is_header_trimmed(text) || !text.contains(task_marker))
            continue;
        const HeaderParts parts = read_header_text(header_text_of_line(text));
        std::optional<TaskOptions> options = TaskOptions::parse(parts.options);
        if (!options)
            continue;
        // Has to run before the status and the completion date are read, since both are taken from
        // the shifted options. It changes only the parsed copy; the database lines stay as they
        // are.
        shift_task_options(*options, today);
        visit({parts.keys.toString(), options->status, options->completion_on(today)});
    }
}

bool is_warning(Status status) {
    return status == Status::Yellow || status == Status::Red;
}

} // namespace

ReminderPass reminder_pass(const QStringList& tasks_db, QDate today,
                           const RemindedColours& reminded) {
    // `remembered` starts empty instead of as a copy of `reminded`, so a task that is neither
    // yellow nor red today drops out without being removed.
    ReminderPass pass;
    for_each_task(tasks_db, today, [&](const TaskState& task) {
        if (!is_warning(task.status))
            return;
        // A task remembered as yellow is told again once it is red, but not while it stays yellow.
        // The contains test looks at tasks met earlier in this pass, so the insert has to come
        // after it.
        if (reminded.value(task.keys) != task.status && !pass.remembered.contains(task.keys))
            pass.due.append({task.keys, task.status, task.due.toString(Qt::ISODate),
                             days_left_count(today, task.due)});
        pass.remembered.insert(task.keys, task.status);
    });
    return pass;
}

ColourCounts count_task_colours(const QStringList& tasks_db, QDate today) {
    ColourCounts counts;
    for_each_task(tasks_db, today, [&](const TaskState& task) {
        counts.red += task.status == Status::Red;
        counts.yellow += task.status == Status::Yellow;
    });
    return counts;
}

QString reminded_to_text(const RemindedColours& reminded) {
    QStringList items;
    // QMap iterates in key order, so equal sets of colours give equal text.
    for (auto it = reminded.cbegin(); it != reminded.cend(); ++it)
        items << status_text(it.value()) + it.key();
    return comma_join(items);
}

RemindedColours reminded_from_text(QStringView text) {
    RemindedColours reminded;
    // The first character is the status and the rest the keywords: "2milk" gives "milk" with the
    // status read from "2". An item of one character has no keywords and is dropped.
    for (const QString& item : comma_split(text))
        if (item.size() > 1 && (item[0] == u'1' || item[0] == u'2'))
            reminded.insert(item.mid(1), status_from_text(item.first(1)));
    return reminded;
}

namespace {

QString due_text(const TaskReminder& task) {
    const QString due_date = short_date_text(QDate::fromString(task.due, Qt::ISODate));
    if (task.days_left == 0)
        return QCoreApplication::translate("Reminders", "Due %1, today or past.").arg(due_date);
    // English takes its singular from a text of its own (the source language
    // has no plural forms); German and Russian decline %n.
    if (task.days_left == 1)
        return QCoreApplication::translate("Reminders", "Due %1, 1 day left.").arg(due_date);
    // translate fills in %n itself, which leaves only %1 for arg.
    return QCoreApplication::translate("Reminders", "Due %1, %n days left.", nullptr,
                                       task.days_left)
        .arg(due_date);
}

} // namespace

QList<NotificationText> notification_texts(const QList<TaskReminder>& due, int single_limit) {
    QList<NotificationText> texts;
    // The summary takes one of the places, so the total stays within the limit: with a limit of 5,
    // five tasks give five notifications, while six give four and a summary of the other two.
    // `single_limit` has to be at least 1, or `singles` could turn negative.
    const qsizetype singles = due.size() > single_limit ? single_limit - 1 : due.size();
    for (qsizetype i = 0; i < singles; ++i) {
        const TaskReminder& task = due[i];
        const QString colour =
            task.status == Status::Red
                ? QCoreApplication::translate("Reminders", "red", "Task turned %1")
                : QCoreApplication::translate("Reminders", "yellow", "Task turned %1");
        // The two-argument arg replaces both places in one pass, so a "%1" within the keywords is
        // left as it is.
        texts.append(
            {QCoreApplication::translate("Reminders", "Task turned %1: %2").arg(colour, task.keys),
             status_words(task.status) + QStringLiteral(". ") + due_text(task), task.keys});
    }
    if (singles < due.size()) {
        QStringList rest;
        for (qsizetype i = singles; i < due.size(); ++i)
            rest << due[i].keys;
        texts.append({QCoreApplication::translate("Reminders", "%1 more tasks turned yellow or red")
                          .arg(rest.size()),
                      rest.join(u'\n'), QString()});
    }
    return texts;
}

QString colour_counts_text(ColourCounts counts) {
    if (counts.red == 0 && counts.yellow == 0)
        return QCoreApplication::translate("Reminders", "Halvedon: no red or yellow tasks today");
    return QCoreApplication::translate("Reminders", "Halvedon: %1 red and %2 yellow tasks today")
        .arg(counts.red)
        .arg(counts.yellow);
}
