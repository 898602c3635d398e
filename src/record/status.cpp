/*
 * Converts a task's status between its stored digit, its row colour and its words, and works out
 * the status from dates. The enum's numeric values are the stored digits, so reordering Status
 * would change what is written to files.
 */
#include "record/status.h"

#include <QCoreApplication>

Status status_from_text(QStringView text) {
    if (text == u"1")
        return Status::Yellow;
    if (text == u"2")
        return Status::Red;
    if (text == u"3")
        return Status::Done;
    return Status::None;
}

QString status_text(Status status) {
    return QString::number(int(status));
}

bool filter_passes(ColourFilter filter, Status status) {
    // ColourFilter lists its colours in the order of Status (White and None are 0, Green and Done
    // are 3), so equal numbers mean a match.
    return filter == ColourFilter::All || int(filter) == int(status);
}

std::optional<quint32> status_colour_bgr(Status status) {
    switch (status) {
    case Status::Yellow:
        return status_colour_yellow;
    case Status::Red:
        return status_colour_red;
    case Status::Done:
        return status_colour_green;
    case Status::None:
        break;
    }
    return std::nullopt;
}

QString status_words(Status status) {
    switch (status) {
    case Status::Yellow:
        return QCoreApplication::translate("Status", "Yellow task: time to begin work");
    case Status::Red:
        return QCoreApplication::translate("Status", "Red task: needs attention");
    case Status::Done:
        return QCoreApplication::translate("Status", "Green task: completed");
    case Status::None:
        break;
    }
    return QCoreApplication::translate("Status", "White task: no warning date reached yet");
}

StatusFlags status_rule(QDate today, QDate yellow, QDate red, bool done) {
    StatusFlags flags;
    flags.yellow = today >= yellow;
    flags.red = today >= red;
    // The first match wins: with yellow on 5 May and red on 8 May, 6 May gives Yellow and 9 May
    // gives Red, unless the task is done.
    flags.status = done           ? Status::Done
                   : flags.red    ? Status::Red
                   : flags.yellow ? Status::Yellow
                                  : Status::None;
    return flags;
}

qint64 days_left_count(QDate today, QDate completion) {
    return today < completion ? today.daysTo(completion) : 0;
}
