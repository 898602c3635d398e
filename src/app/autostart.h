#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The XDG autostart entry that starts the program at login.

// $XDG_CONFIG_HOME/autostart/halvedon.desktop (~/.config/autostart/...).
QString autostart_path();

// One argument as a desktop entry's Exec line holds it: quoted when it holds
// a reserved character, with the escapes of the quoting and of the file.
QString desktop_exec_argument(const QString& argument);

// The entry's bytes for `program` started with `arguments`.
QByteArray autostart_entry(const QString& program, const QStringList& arguments);

// Writes the entry (through the checked writer) or removes it. Returns what
// went wrong, naming the file, or an empty text.
QString set_autostart(const QString& path, bool on, const QString& program,
                      const QStringList& arguments);
