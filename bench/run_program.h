#pragma once

#include <QString>
#include <QStringList>

// One run of a program to its end: wall time from spawn to exit and its peak
// resident memory. The caller's own memory should be small: a child starts
// as a copy of it, and the kernel counts that copy into the child's peak.
struct RunResult {
    bool started = false;
    bool timed_out = false;
    int exit_code = -1; // -1: killed by a signal or not started
    double seconds = 0;
    // From spawn to the "painted_ns=" line the program printed (its rows
    // painted), or -1 when it printed none.
    double painted_seconds = -1;
    qint64 peak_bytes = 0;
    QString log; // the run's output, where it went
    bool ok() const { return started && !timed_out && exit_code == 0; }
    QString describe() const;
};

// Runs `path` with `args`, its output going to the file `log`; a run that
// has not ended after `timeout_s` seconds is killed.
RunResult run_program(const QString& path, const QStringList& args, const QString& log,
                      int timeout_s = 600);
