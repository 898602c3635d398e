#pragma once

#include "store/line_store.h"

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringView>

// A header line begins with header_marker; a task header carries
// task_marker between its keywords and its 16 options.
inline constexpr QStringView header_marker = u"~^~^~^~";
inline constexpr QStringView task_marker = u"~-~-~-~";
inline constexpr int marker_length = 7;

// Strips every character with a code of 32 or less from both ends.
QStringView trimmed_view(QStringView text);
inline QString trimmed(QStringView text) {
    return trimmed_view(text).toString();
}

// Header tests: the trimmed test serves the index, lookup, body search, body
// reading and record removal; the stored test serves import and export.
bool is_header_trimmed(QStringView line);
bool is_header_stored(QStringView line);

// The trimmed header test on a line's bytes, for lines whose bytes below 0x80
// are ASCII characters (UTF-8, the usual legacy code pages).
bool is_header_bytes(QByteArrayView line);
// The trimmed header test on line `i` of `db`, on its bytes where they allow.
bool is_header_line(const LineStore& db, qsizetype i);

// Seed records put into an empty database.
QString seed_note_header();
// The start-up seed completes `date` with `days_left` (7, or 0 for the seed of
// New, Open and Delete).
QString seed_task_header(QDate date, int days_left);
