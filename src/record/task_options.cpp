#include "record/task_options.h"

#include <climits>

bool IsDigit(QStringView text) {
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QDate tdate_by_yyyymmdd(QStringView text, QDate today) {
    if (!IsDigit(text) || text.size() != 8)
        return QDate(2020, 1, 1);
    const QDate date(text.mid(0, 4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt());
    return date.isValid() ? date : today;
}

QString date_text(QDate date) {
    return date.toString(u"yyyyMMdd");
}

int count_of(QStringView text) {
    if (!IsDigit(text))
        return 0;
    long long value = 0;
    for (QChar c : text) {
        value = value * 10 + (c.unicode() - u'0');
        if (value > INT_MAX)
            return INT_MAX;
    }
    return static_cast<int>(value);
}

int days_prior_count(QString& field) {
    const int count = count_of(field);
    if (count > 1000) {
        field = QStringLiteral("0");
        return 0;
    }
    return count;
}
