#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Fills the file system holding `dir` with one file until the next write finds
// no space left; returns the bytes it took. What was there before stays.
inline qint64 fill_up(const QString& dir) {
    QFile filler(dir + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        qFatal("cannot create the filler in %s", qPrintable(dir));
    const QByteArray block(4096, 'f');
    qint64 total = 0;
    for (;;) {
        const qint64 n = filler.write(block);
        if (n <= 0)
            break;
        total += n;
    }
    // A last partial page, if any, so that not even one byte fits.
    while (filler.write("f", 1) == 1)
        ++total;
    return total;
}
