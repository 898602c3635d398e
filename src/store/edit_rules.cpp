/*
 * Prepares what the user typed for storing in a header line: keywords are flattened to one line,
 * then checked against the markers and the length limit. Task options get their monthly day, or
 * defaults when a task had none.
 */
#include "store/edit_rules.h"

#include "record/task_options.h"
#include "store/db_format.h"
#include "store/header_index.h"

#include <QCoreApplication>

QString line_breaks_to_blanks(QStringView field) {
    QString text = field.toString();
    // Pairs go first, so a CR LF becomes one blank and not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar& c : text)
        if (c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    return text;
}

QString keys_of_field(QStringView field) {
    // Breaks become blanks before trimming, because U+2028 and U+2029 are above 32 and would
    // otherwise survive at the ends.
    return trimmed(line_breaks_to_blanks(field));
}

QString keys_refusal_message(QStringView keys, QStringView header) {
    if (keys.contains(header_marker) || keys.contains(task_marker))
        return QCoreApplication::translate(
                   "EditRules", "Keywords cannot hold \"%1\" or \"%2\": they mark records in the "
                                "file. Change keywords.")
            .arg(header_marker, task_marker);
    // `header` already contains `keys`. With 20 characters of keywords in a header of 77, the rest
    // takes 77 - 7 - 20 = 50, which leaves max_header_text - 50 for keywords.
    const qsizetype room = max_header_text - (header.size() - marker_length - keys.size());
    if (keys.size() <= room)
        return {};
    return QCoreApplication::translate(
               "EditRules", "The keywords are too long: %1 characters, at most %2 fit in the "
                            "header line. Change keywords.")
        .arg(keys.size())
        .arg(room);
}

std::optional<int> monthly_day_to_store(const TaskPanelState& panel, QDate today,
                                        QStringView stored) {
    const QDate shown = panel.values.completed;
    const std::optional<TaskOptions> options = TaskOptions::parse(read_header_text(stored).options);
    // An untouched day keeps the stored one: if 31 is stored and completion_on gives the 30th, a
    // panel showing the 30th still stores 31.
    if (panel.monthly && options && options->monthly_day &&
        options->completion_on(today).day() == shown.day())
        return options->monthly_day;
    return monthly_day_of(shown, panel.monthly);
}

TaskPanelState options_due_today(QDate today) {
    TaskPanelState state;
    state.values = {today, today, today, QStringLiteral("0"), QStringLiteral("0"), false};
    return state;
}

QString options_given_message(QStringView keys) {
    return QCoreApplication::translate(
               "EditRules", "The task \"%1\" had no task options. It is stored as a task due "
                            "today, with no warning days and no repetition; change its options "
                            "if they should differ.")
        .arg(keys);
}
