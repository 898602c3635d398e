#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

// The 16 comma-separated fields after the task marker of a task header.
inline constexpr int task_field_count = 16;
enum TaskField : int {
    completion_date = 0,
    weekly_day = 1,
    monthly_day = 2,
    yellow_days = 3,
    red_days = 4,
    yellow_flag = 5,
    red_flag = 6,
    done_flag = 7,
    status = 8,
    days_left = 9,
};

// Options shown for a row whose stored options are not 16 fields.
inline constexpr char16_t fallback_task_options[] = u"20200101,,,20200101,20200101,0,0,0,0,0,,,,,,";

// Non-empty and only the digits 0..9 (no sign, no blanks).
bool IsDigit(QStringView text);

// The date of an eight-digit yyyymmdd text. Text that is not eight digits
// means 1 January 2020; eight digits that are no calendar date mean `today`.
QDate tdate_by_yyyymmdd(QStringView text, QDate today);

// yyyymmdd of a date.
QString date_text(QDate date);

// Value of an all-digit field, else 0. Digits beyond the int range saturate
// at INT_MAX rather than wrap.
int count_of(QStringView text);

// Days-prior count of field 3 or 4: count_of, but a value above 1000 counts 0
// and the field is rewritten "0".
int days_prior_count(QString& field);
