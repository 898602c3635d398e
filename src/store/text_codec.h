#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// File bytes are UTF-8 when they are valid UTF-8; otherwise they are read in a
// legacy single-byte code page so that every byte maps to one character and
// back. A codec name of "" means UTF-8.

inline constexpr char default_legacy_codec[] = "windows-1251";

struct DecodedText {
    QString text;
    QByteArray codec; // "" for UTF-8, else the legacy code page actually used
};

// Decodes `bytes`: UTF-8 when they round-trip exactly as UTF-8 (a byte-order
// mark stays in the text as U+FEFF), else `legacy_codec` (windows-1251 when
// that name is empty, unknown, or cannot hold every byte).
DecodedText decode_file_bytes(const QByteArray& bytes, const QByteArray& legacy_codec);

// The second half of decode_file_bytes, for bytes known not to be UTF-8.
DecodedText decode_legacy_bytes(const QByteArray& bytes, const QByteArray& legacy_codec);

// Whether `legacy_codec` (as decode_legacy_bytes uses it) reads bytes below
// 0x80 as the ASCII characters of the same code.
bool legacy_keeps_ascii(const QByteArray& legacy_codec);

// Well-formed UTF-8 exactly (no overlong forms, surrogates or code points past
// U+10FFFF): the byte sequences that decode and encode back unchanged.
bool is_valid_utf8(QByteArrayView bytes);

// Decodes bytes that is_valid_utf8 accepted; a byte-order mark stays as U+FEFF.
QString decode_valid_utf8(QByteArrayView bytes);

// Encodes `text` in `codec`. When a legacy code page cannot hold some
// character, or its bytes would read back as UTF-8, the text is encoded as
// UTF-8 instead and `codec` becomes "".
QByteArray encode_file_text(const QString& text, QByteArray& codec);
