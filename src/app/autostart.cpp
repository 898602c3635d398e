/*
 * Switches the program's start at login on or off by writing or removing a desktop entry.
 * set_autostart does the file work; the text comes from autostart_entry, which passes the program
 * and its arguments one by one through desktop_exec_argument. Nothing is remembered between calls,
 * and a failure comes back as a text, with an empty text for success.
 */
#include "app/autostart.h"

#include "store/safe_write.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString autostart_path() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/halvedon.desktop");
}

QString desktop_exec_argument(const QString& argument) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool quote = argument.isEmpty();
    QString quoted;
    for (const QChar c : argument) {
        quote = quote || reserved.contains(c);
        // These four are also in the reserved list, so an argument that gets a backslash here also
        // gets the quotes below. For example $5 becomes \$5, then "\$5" with quotes, and "\\$5"
        // once the backslash is doubled for the file.
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    if (quote)
        quoted = u'"' + quoted + u'"';
    else
        quoted = argument;
    // The file's own escapes: a backslash is written twice, a percent sign
    // (a field code) doubled.
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    quoted.replace(u'%', QStringLiteral("%%"));
    return quoted;
}

QByteArray autostart_entry(const QString& program, const QStringList& arguments) {
    QStringList exec{desktop_exec_argument(program)};
    for (const QString& argument : arguments)
        exec << desktop_exec_argument(argument);
    // A single arg() call fills in the command: a second one would also search the inserted paths
    // for place markers.
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=Halvedon\n"
                                        "Comment=Notes and tasks keeper: reminders of tasks\n"
                                        "Exec=%1\n"
                                        "Icon=halvedon\n"
                                        "Terminal=false\n"
                                        "X-GNOME-Autostart-enabled=true\n")
                             .arg(exec.join(u' '));
    return text.toUtf8();
}

QString set_autostart(const QString& path, bool on, const QString& program,
                      const QStringList& arguments) {
    if (on) {
        if (!make_private_dir(QFileInfo(path).absolutePath()))
            return QCoreApplication::translate(
                       "Autostart", "The folder of \"%1\" could not be created; Halvedon will not "
                                    "start at login.")
                .arg(path);
        const SafeWriteResult written =
            write_file_safely(path, autostart_entry(program, arguments));
        return written.ok ? QString() : written.error;
    }
    const QFileInfo info(path);
    // A file already gone counts as success. exists() follows links, so a link whose target is
    // missing is only noticed, and removed, through isSymLink().
    if ((!info.exists() && !info.isSymLink()) || QFile::remove(path))
        return {};
    return QCoreApplication::translate(
               "Autostart", "The file \"%1\" could not be removed; Halvedon still starts at login "
                            "until it is deleted.")
        .arg(path);
}
