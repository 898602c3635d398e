#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

// A task's colour: white until its yellow date, yellow, red from its red date,
// green once done. The files keep it as the digits "0" to "3".
enum class Status { None, Yellow, Red, Done };

// "0".."3" as the files keep them; any other text reads as None, as the
// colour readers have always treated it.
Status status_from_text(QStringView text);
QString status_text(Status status);

// The list's colour filter; the tool bar's five buttons.
enum class ColourFilter { White, Yellow, Red, Green, All };

// Whether a row of `status` passes `filter`.
bool filter_passes(ColourFilter filter, Status status);

// Status colours as the platform colour word 0x00BBGGRR. White is the window
// background and has no fixed colour.
inline constexpr quint32 status_colour_yellow = 0xC0FDFD;
inline constexpr quint32 status_colour_red = 0xC0C0FE;
inline constexpr quint32 status_colour_green = 0xCDFFCD;

// Colour of a status; nothing for None (window background).
std::optional<quint32> status_colour_bgr(Status status);

// A status in words, for those who do not see the row colours (screen
// readers, tool tips): "Red task: needs attention".
QString status_words(Status status);

struct StatusFlags {
    bool yellow = false; // today is on or after the yellow date
    bool red = false;    // today is on or after the red date
    Status status = Status::None;
};

// Done wins over red, red over yellow; the yellow date need not precede red.
StatusFlags status_rule(QDate today, QDate yellow, QDate red, bool done);

// Whole days from today to the completion date; 0 when it is today or past.
qint64 days_left_count(QDate today, QDate completion);
