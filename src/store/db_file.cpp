#include "store/db_file.h"

#include "store/text_codec.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QStringList split_db_lines(QStringView text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start).toString());
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start).toString());
    return lines;
}

LoadResult load_db_file(const QString& path, const QByteArray& legacy_codec) {
    LoadResult r;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return r;
    r.status = LoadStatus::Unreadable;
    if (info.isDir()) {
        r.error = QStringLiteral("\"%1\" is a folder, not a file.").arg(path);
        return r;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        r.error = QStringLiteral("Cannot open \"%1\": %2").arg(path, file.errorString());
        return r;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        r.error = QStringLiteral("Cannot read \"%1\": %2").arg(path, file.errorString());
        return r;
    }
    DecodedText decoded = decode_file_bytes(bytes, legacy_codec);
    r.lines = split_db_lines(decoded.text);
    r.codec = decoded.codec;
    r.status = LoadStatus::Ok;
    return r;
}

namespace {

QString joined_with_crlf(const QStringList& lines) {
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() + 2;
    QString text;
    text.reserve(size);
    for (const QString& line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return text;
}

WriteResult failed(const QString& path, const QString& reason) {
    return {false, QStringLiteral("Cannot write \"%1\": %2").arg(path, reason)};
}

} // namespace

WriteResult write_db_file(const QString& path, const QStringList& lines, QByteArray& codec) {
    // The file is replaced, not written into, so its read-only mark must be
    // honoured here.
    const QFileInfo info(path);
    if (info.exists() && !(info.permissions() & QFileDevice::WriteOwner))
        return failed(path, QStringLiteral("the file is read-only."));
    QByteArray used_codec = codec;
    const QByteArray bytes = encode_file_text(joined_with_crlf(lines), used_codec);
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return failed(path, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return failed(path, reason);
    }
    if (!file.commit())
        return failed(path, file.errorString());
    codec = used_codec;
    return {true, {}};
}
