#pragma once

#include "record/status.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>

// The options of a task header: the 16 comma-separated fields after the task
// marker, read into typed values. Fields 10 to 15 are unused and kept as read.
// A value left as parsed is written back in the very text it was read from, so
// parse() then format() gives back the same bytes; a changed value is written
// in its canonical form.
struct TaskOptions {
    static constexpr int field_count = 16;

    // Field 0, the completion date: null unless eight digits of a calendar date.
    QDate completion;
    // Field 0 held eight digits that are no calendar date (read as today).
    bool completion_misdated = false;
    // Fields 1 and 2: weekday (1 = Monday) or day of month of a repeating task;
    // nothing when the field is not all digits.
    std::optional<int> weekly_day;
    std::optional<int> monthly_day;
    // Fields 3 and 4: days before completion that the task turns yellow, red;
    // the value of an all-digit field (saturating); nothing (counting 0) else.
    std::optional<int> yellow_days;
    std::optional<int> red_days;
    // Fields 5 to 7: "1" is true, anything else false.
    bool yellow_flag = false;
    bool red_flag = false;
    bool done = false;
    // Field 8.
    Status status = Status::None;
    // Field 9: whole days left, as the value of an all-digit field, else 0.
    int days_left = 0;

    // The days-prior counts as typed in an edit: the text is written as it
    // stands (quoted if need be), its value is that of an all-digit text.
    void set_days_prior_texts(const QString& yellow, const QString& red);

    // Recomputes status and days left as of `today` (both then written in
    // canonical form); a days-prior count above 1000 becomes 0.
    void evaluate(QDate today);

    // Nothing unless `text` splits into exactly 16 fields.
    static std::optional<TaskOptions> parse(QStringView text);
    QString format() const;

    // The completion date as the readers take it: a text that is not eight
    // digits means 1 January 2020; eight digits that are no date mean `today`.
    QDate completion_on(QDate today) const;
    // Fields 0, 2, 8 and 9 as format() writes them: as read while unchanged.
    QString completion_text() const;
    QString monthly_day_text() const;
    QString status_field_text() const;
    QString days_left_text() const;

  private:
    // Each field's text as parsed (or as typed); nothing for a field set only
    // by value.
    std::array<std::optional<QString>, field_count> as_read_{};
    bool evaluated_ = false;
    QString field_text(int index) const; // a value's canonical text
    QString written_field(int index) const;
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
