#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <initializer_list>

// The scaffolding of the end-to-end runs: the real program under a virtual X
// server, driven by xdotool from a shell script.

// The first of `tools` not found on PATH; empty when every one is there.
inline QString missing_tool(std::initializer_list<const char*> tools) {
    for (const char* tool : tools)
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return QString::fromLatin1(tool);
    return {};
}

// Skips the test when one of the named programs is not installed.
#define SKIP_WITHOUT_TOOLS(...)                                                                    \
    do {                                                                                           \
        const QString missing = missing_tool({__VA_ARGS__});                                       \
        if (!missing.isEmpty())                                                                    \
            QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(missing)));                 \
    } while (false)

// What xdotool prints for `args` on the display the test runs on, trimmed.
inline QString xdotool(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Starts `script` with sh under xvfb-run on a 1920x1080 screen of a free
// display, the program on the xcb platform; `args` are the script's $1, $2,
// ... Its errors go to the test's own. `before` runs xvfb-run itself
// (`unshare -m` for a mount namespace of the run's own).
inline void start_script_under_xvfb(QProcess& run, const QString& script, const QStringList& args,
                                    const QStringList& before = {}) {
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    run.setProcessEnvironment(env);
    QStringList command = before;
    command << QStringLiteral("xvfb-run") << QStringLiteral("-a") << QStringLiteral("-s")
            << QStringLiteral("-screen 0 1920x1080x24") << QStringLiteral("sh")
            << QStringLiteral("-c") << script << QStringLiteral("sh") << args;
    run.start(command.takeFirst(), command);
}
