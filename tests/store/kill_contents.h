#pragma once

#include <QString>
#include <QStringList>

// The two contents the kill-test writer alternates between: a large database
// of `records` records whose every line tells which content it belongs to.
inline QStringList kill_test_db(int which, int records = 20000) {
    QStringList lines;
    lines.reserve(records * 5);
    const QString tag = which == 0 ? QStringLiteral("old") : QStringLiteral("new");
    for (int i = 0; i < records; ++i) {
        lines << QStringLiteral("~^~^~^~record %1 %2 ключ").arg(i).arg(tag)
              << QStringLiteral("body line of %1 in the %2 content: заметка").arg(i).arg(tag)
              << QStringLiteral("second line %1 %2").arg(tag).arg(i * 7919 % 100003) << QString();
    }
    return lines;
}

// The settings value the writer alternates: long enough that a write takes a
// while, different in every byte between the two.
inline QString kill_test_setting(int which) {
    return QString(100000, which == 0 ? u'a' : u'b');
}
