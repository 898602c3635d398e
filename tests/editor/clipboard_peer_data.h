#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// What the peer process puts on the clipboard, by set name.
inline QList<QPair<QString, QByteArray>> peer_clipboard_formats(const QString& set) {
    QByteArray binary(200000, Qt::Uninitialized); // large enough to go in parts
    for (qsizetype i = 0; i < binary.size(); ++i)
        binary[i] = char((i * 7 + i / 256) & 0xFF);
    if (set == QLatin1String("odd-bytes")) {
        // A picture format, and bytes that are not UTF-8 and end in a NUL.
        return {{"image/png", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)},
                {"application/x-halvedon-test", QByteArray("a\xC3(\xFF\0", 5)},
                {"text/plain", "odd"}};
    }
    if (set == QLatin1String("no-text"))
        return {{"application/x-halvedon-test", binary}, {"image/x-halvedon-raw", "\x01\x02\x03"}};
    return {{"text/html", "<p><b>Bold</b> and <i>more</i></p>"},
            {"text/plain", QByteArray("Bold and more, Grüße")},
            {"application/x-halvedon-test", binary}};
}
