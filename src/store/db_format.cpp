/*
 * Recognises header lines, in decoded text or straight from stored bytes, and builds the headers
 * of seed records. The trimmed tests share one blank rule, codes up to 32, so text and bytes give
 * the same answer.
 */
#include "store/db_format.h"

#include "record/task_options.h"

#include <cstring>

QStringView trimmed_view(QStringView text) {
    qsizetype b = 0, e = text.size();
    while (b < e && text[b].unicode() <= 32)
        ++b;
    while (e > b && text[e - 1].unicode() <= 32)
        --e;
    return text.mid(b, e - b);
}

bool is_header_trimmed(QStringView line) {
    return trimmed_view(line).startsWith(header_marker);
}

bool is_header_stored(QStringView line) {
    return line.startsWith(header_marker);
}

bool is_header_bytes(QByteArrayView line) {
    const char* s = line.data();
    const qsizetype n = line.size();
    qsizetype b = 0;
    // Without the cast, a signed char of 0x80 or more would be negative and pass as a blank.
    while (b < n && static_cast<unsigned char>(s[b]) <= 32)
        ++b;
    // The marker holds no blanks: trimming the end cannot change the answer.
    return n - b >= marker_length && std::memcmp(s + b, "~^~^~^~", marker_length) == 0;
}

bool is_header_line(const LineStore& db, qsizetype i) {
    const LineStore::Kind kind = db.kind(i);
    // These lines need their decoded text; for the rest the raw bytes answer without decoding.
    if (kind == LineStore::Kind::Changed ||
        (kind == LineStore::Kind::Legacy && !db.legacy_keeps_ascii()))
        return is_header_trimmed(db.at(i));
    return is_header_bytes(db.raw(i));
}

QString seed_note_header() {
    return header_marker.toString() + QStringLiteral("keyword1 keyword2");
}

QString seed_task_header(QDate date, int days_left) {
    // Sixteen options: the date, two empty, six zeros, days_left, six empty.
    return header_marker.toString() + QStringLiteral("keyword1 keyword2") + task_marker.toString() +
           date_text(date) + QStringLiteral(",,,0,0,0,0,0,0,") + QString::number(days_left) +
           QStringLiteral(",,,,,,");
}
