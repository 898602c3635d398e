#include "record/status.h"

#include "record/comma_text.h"
#include "record/task_options.h"

#include <QCoreApplication>
#include <QStringList>

std::optional<quint32> status_colour_bgr(QStringView status) {
    if (status == u"1")
        return status_colour_yellow;
    if (status == u"2")
        return status_colour_red;
    if (status == u"3")
        return status_colour_green;
    return std::nullopt;
}

QString status_words(QStringView status) {
    if (status == u"1")
        return QCoreApplication::translate("Status", "Yellow task: time to begin work");
    if (status == u"2")
        return QCoreApplication::translate("Status", "Red task: needs attention");
    if (status == u"3")
        return QCoreApplication::translate("Status", "Green task: completed");
    return QCoreApplication::translate("Status", "White task: no warning date reached yet");
}

StatusFlags status_rule(QDate today, QDate yellow, QDate red, bool done) {
    const bool is_yellow = today >= yellow;
    const bool is_red = today >= red;
    StatusFlags flags;
    flags.yellow_flag = is_yellow ? QStringLiteral("1") : QStringLiteral("0");
    flags.red_flag = is_red ? QStringLiteral("1") : QStringLiteral("0");
    flags.status = done        ? QStringLiteral("3")
                   : is_red    ? QStringLiteral("2")
                   : is_yellow ? QStringLiteral("1")
                               : QStringLiteral("0");
    return flags;
}

qint64 days_left_count(QDate today, QDate completion) {
    return today < completion ? today.daysTo(completion) : 0;
}

TaskOpt task_options_from_panel(const TaskPanelValues& panel, QDate today) {
    const StatusFlags flags = status_rule(today, panel.yellow, panel.red, panel.done);
    TaskOpt opt;
    opt.completion_date = date_text(panel.completed);
    opt.yellow_date = date_text(panel.yellow);
    opt.red_date = date_text(panel.red);
    opt.yellow_days = panel.yellow_days_text;
    opt.red_days = panel.red_days_text;
    opt.yellow_flag = flags.yellow_flag;
    opt.red_flag = flags.red_flag;
    opt.done_flag = panel.done ? QStringLiteral("1") : QStringLiteral("0");
    opt.status = flags.status;
    opt.days_left = QString::number(days_left_count(today, panel.completed));
    return opt;
}

QString weekly_day_text(QDate completed, bool weekly_ticked) {
    return weekly_ticked ? QString::number(completed.dayOfWeek()) : QString();
}

QString monthly_day_text(QDate completed, bool monthly_ticked) {
    return monthly_ticked ? QString::number(completed.day()) : QString();
}

QString task_options_text(const TaskOpt& opt, QStringView weekly_day, QStringView monthly_day) {
    QStringList fields{opt.completion_date, weekly_day.toString(), monthly_day.toString(),
                       opt.yellow_days,     opt.red_days,          opt.yellow_flag,
                       opt.red_flag,        opt.done_flag,         opt.status,
                       opt.days_left};
    while (fields.size() < task_field_count)
        fields.append(QString());
    return comma_join(fields);
}
