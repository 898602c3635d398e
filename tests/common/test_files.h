#pragma once

#include "app/settings_file.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

// Files as the tests write and check them.

// The bytes a database file holds for `lines`: UTF-8, CR LF after each line.
inline QByteArray crlf(const QStringList& lines) {
    QByteArray out;
    for (const QString& line : lines)
        out += line.toUtf8() + "\r\n";
    return out;
}

// A file's bytes now; "<unreadable>" when it cannot be opened, so a missing
// file never compares equal to an empty one.
inline QByteArray read_bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Writes a fixture file; a fixture that cannot be written ends the test run.
inline void write_bytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write the fixture %s", qPrintable(path));
}

// A key as the settings file on disk holds it now; "<none>" when absent.
inline QString stored_setting(const QString& ini, const QString& section, const QString& key) {
    return SettingsFile(ini).read_text(section, key, QStringLiteral("<none>"));
}
