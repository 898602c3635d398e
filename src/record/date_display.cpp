/*
 * Formats dates and times for display in a locale's short style with a four-digit year; both text
 * functions take their date pattern from short_date_format.
 */
#include "record/date_display.h"

#include <QRegularExpression>

QString short_date_format(const QLocale& locale) {
    if (locale.language() == QLocale::C)
        return QStringLiteral("yyyy-MM-dd");
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // "yy" alone (not part of "yyyy") becomes "yyyy".
    static const QRegularExpression two_digit_year(QStringLiteral("(?<!y)yy(?!y)"));
    // "dd.MM.yy" becomes "dd.MM.yyyy"; a pattern that already has "yyyy" is unchanged, as the
    // lookarounds refuse a pair with another y beside it.
    format.replace(two_digit_year, QStringLiteral("yyyy"));
    return format;
}

QString short_date_text(QDate date, const QLocale& locale) {
    return locale.toString(date, short_date_format(locale));
}

QString short_date_time_text(const QDateTime& when, const QLocale& locale) {
    const QString time_format = locale.language() == QLocale::C
                                    ? QStringLiteral("HH:mm")
                                    : locale.timeFormat(QLocale::ShortFormat);
    return short_date_text(when.date(), locale) + u' ' + locale.toString(when.time(), time_format);
}
