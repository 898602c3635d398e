#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

// How dates are shown (the files keep yyyymmdd): the locale's short format,
// with the year always in four digits, since a date edit reads a two-digit
// year back into the wrong century. The C locale names no convention of its
// own, so it shows ISO dates.
QString short_date_format(const QLocale& locale = QLocale());
QString short_date_text(QDate date, const QLocale& locale = QLocale());
// A date and time: the short date as above and the locale's short time.
QString short_date_time_text(const QDateTime& when, const QLocale& locale = QLocale());
