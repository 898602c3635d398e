#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

// Status colours as the platform colour word 0x00BBGGRR. White ("0") is the
// window background and has no fixed colour.
inline constexpr quint32 status_colour_yellow = 0xC0FDFD;
inline constexpr quint32 status_colour_red = 0xC0C0FE;
inline constexpr quint32 status_colour_green = 0xCDFFCD;

// Colour of a status text "1", "2" or "3"; nothing for "0" (window
// background) and for any other text, which the colour readers treat as white.
std::optional<quint32> status_colour_bgr(QStringView status);

// A status in words, for those who do not see the row colours (screen
// readers, tool tips): "Red task: needs attention". Any text other than
// "1", "2" or "3" reads as white, as the colour readers treat it.
QString status_words(QStringView status);

struct StatusFlags {
    QString yellow_flag; // "1" when today is on or after the yellow date
    QString red_flag;    // "1" when today is on or after the red date
    QString status;      // "0" white, "1" yellow, "2" red, "3" green
};

// Done wins over red, red over yellow; the yellow date need not precede red.
StatusFlags status_rule(QDate today, QDate yellow, QDate red, bool done);

// Whole days from today to the completion date; 0 when it is today or past.
qint64 days_left_count(QDate today, QDate completion);

// What the task panel holds when it is evaluated.
struct TaskPanelValues {
    QDate completed, yellow, red;
    QString yellow_days_text, red_days_text; // the days-prior edits, as typed
    bool done = false;
};

// The evaluated option values, all texts; yellow_days and red_days are the
// edits' texts unchanged, days_left is not capped.
struct TaskOpt {
    QString completion_date, yellow_date, red_date, yellow_days, red_days, yellow_flag, red_flag,
        done_flag, status, days_left;
};

// Evaluates the panel's values as of `today`. The caller refreshes
// Workspace::today_yyyymmdd with date_text(today).
TaskOpt task_options_from_panel(const TaskPanelValues& panel, QDate today);

// Repetition fields as the save and the add write them: the completion
// date's weekday (1 = Monday) or day of month when the box is ticked, else empty.
QString weekly_day_text(QDate completed, bool weekly_ticked);
QString monthly_day_text(QDate completed, bool monthly_ticked);

// The 16-field options text (after the task marker) built from an evaluation
// and the two repetition fields; fields 10 to 15 are empty. Fields holding a
// comma, quote or blank are quoted so the text always splits into 16 again.
QString task_options_text(const TaskOpt& opt, QStringView weekly_day, QStringView monthly_day);
