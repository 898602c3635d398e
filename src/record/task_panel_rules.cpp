#include "record/task_panel_rules.h"

#include "record/task_options.h"

QDate corrected_completion_date(QDate completed, QDate today) {
    return completed < today ? today : completed;
}

// The edits' counts have no upper bound here, unlike the stored fields.
YellowRedDates warning_dates_for_completion(QDate completed, QStringView yellow_text,
                                            QStringView red_text) {
    return {completed.addDays(-count_of(yellow_text)), completed.addDays(-count_of(red_text))};
}

PickedDaysPrior days_prior_by_picked_date(QDate picked, QDate completed) {
    // Later-than is decided on the date texts, as everywhere dates are ordered.
    if (date_text(picked) > date_text(completed))
        return {completed, QStringLiteral("0")};
    return {picked, QString::number(picked.daysTo(completed))};
}

std::optional<QDate> picker_date_by_days_edit(QStringView edit_text, QDate completed) {
    if (!IsDigit(edit_text))
        return std::nullopt;
    return completed.addDays(-count_of(edit_text));
}
