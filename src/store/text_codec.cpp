/*
 * Turns file bytes into text and back, trying strict UTF-8 first and a legacy code page second.
 * Two code pages have tables here, and other names go through Qt's converters under a round-trip
 * check. Decoding reports the codec it really used, and that name is what encoding needs to give
 * the same bytes again. Encoding may fall back to UTF-8 and then clears the caller's codec, so the
 * caller must keep the changed value.
 */
#include "store/text_codec.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

using HighHalf = std::array<char16_t, 128>;

// Bytes 0x80..0xFF. Bytes the code page leaves undefined map to the C1 control
// of the same number, so every byte has exactly one character and back.
constexpr HighHalf cp1251_high = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

// Only the first 32 entries differ from Latin-1, so the rest are computed: index 32 gives 0xA0,
// index 127 gives 0xFF.
constexpr HighHalf make_cp1252_high() {
    HighHalf t{};
    constexpr char16_t low32[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    for (int i = 0; i < 32; ++i)
        t[i] = low32[i];
    for (int i = 32; i < 128; ++i)
        t[i] = char16_t(0x80 + i); // 0xA0..0xFF as in Latin-1
    return t;
}
constexpr HighHalf cp1252_high = make_cp1252_high();

const HighHalf* own_table(const QByteArray& name) {
    const QByteArray n = name.toLower();
    if (n == "windows-1251" || n == "cp1251")
        return &cp1251_high;
    if (n == "windows-1252" || n == "cp1252")
        return &cp1252_high;
    return nullptr;
}

// One byte gives one character, so the length is known beforehand. The unsigned cast matters where
// char is signed: in the windows-1251 table byte 0xC0 reads high[0x40], U+0410.
QString decode_with_table(const QByteArray& bytes, const HighHalf& high) {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        d[i] = QChar(b < 0x80 ? char16_t(b) : high[b - 0x80]);
    }
    return out;
}

// Reverse lookup: the 128 high characters sorted, each with its byte.
using Reverse = std::array<std::pair<char16_t, unsigned char>, 128>;
// Sorting by character allows a binary search. The euro sign U+20AC, at index 8 of the
// windows-1251 table, is stored with byte 0x88.
Reverse reverse_of(const HighHalf& high) {
    Reverse r{};
    for (int i = 0; i < 128; ++i)
        r[i] = {high[i], static_cast<unsigned char>(0x80 + i)};
    std::sort(r.begin(), r.end());
    return r;
}

// False when some character has no byte in the table.
bool encode_with_table(const QString& text, const HighHalf& high, QByteArray& out) {
    static const Reverse rev1251 = reverse_of(cp1251_high);
    static const Reverse rev1252 = reverse_of(cp1252_high);
    // The table is told apart by its address, so high must be one of the two constants themselves,
    // not a copy.
    const Reverse& rev = &high == &cp1251_high ? rev1251 : rev1252;
    out.resize(text.size());
    char* d = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            d[i] = char(c);
            continue;
        }
        // The stored bytes are 0x80 or more, so a pair with byte 0 sorts just before the entry for
        // the same character, and the search lands on that entry if there is one.
        auto it =
            std::lower_bound(rev.begin(), rev.end(), std::pair<char16_t, unsigned char>{c, 0});
        if (it == rev.end() || it->first != c)
            return false;
        d[i] = char(it->second);
    }
    return true;
}

// Another code page through Qt, accepted only when it gives every byte back.
bool decode_with_qt(const QByteArray& bytes, const QByteArray& name, QString& out) {
    QStringDecoder dec(name.constData(), QStringConverter::Flag::Stateless);
    if (!dec.isValid())
        return false;
    out = dec.decode(bytes);
    if (dec.hasError())
        return false;
    // Decoding without an error is not enough: two byte values could give the same character, and
    // saving would then alter the file. Encoding back and comparing rules that out.
    QStringEncoder enc(name.constData(), QStringConverter::Flag::Stateless);
    return enc.isValid() && QByteArray(enc.encode(out)) == bytes && !enc.hasError();
}

bool encode_with_qt(const QString& text, const QByteArray& name, QByteArray& out) {
    QStringEncoder enc(name.constData(), QStringConverter::Flag::Stateless);
    if (!enc.isValid())
        return false;
    out = enc.encode(text);
    return !enc.hasError();
}

bool decode_utf8_exact(const QByteArray& bytes, QString& out) {
    if (!is_valid_utf8(bytes))
        return false;
    out = decode_valid_utf8(bytes);
    return true;
}

bool all_ascii_8(const unsigned char* p) {
    // memcpy reads the eight bytes at any alignment. The mask tests the top bit of each byte, so
    // byte order does not matter.
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    return (w & 0x8080808080808080ull) == 0;
}

// Length of the well-formed sequence led by p[0] (not ASCII), 0 when there is none.
int utf8_sequence_length(const unsigned char* p, const unsigned char* end) {
    const unsigned char b = p[0];
    auto cont = [&](int i, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
        return p + i < end && p[i] >= lo && p[i] <= hi;
    };
    // 0xC0 and 0xC1 are left out because they could only lead overlong forms of ASCII characters.
    if (b >= 0xC2 && b <= 0xDF)
        return cont(1) ? 2 : 0;
    if (b >= 0xE0 && b <= 0xEF) {
        // The second byte's range is narrowed for two leads: E0 80 80 would be overlong, and ED A0
        // 80 would be the surrogate U+D800.
        const unsigned char lo = b == 0xE0 ? 0xA0 : 0x80, hi = b == 0xED ? 0x9F : 0xBF;
        return cont(1, lo, hi) && cont(2) ? 3 : 0;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        // Likewise F0 80 80 80 would be overlong, and F4 90 80 80 would be U+110000, past the last
        // code point.
        const unsigned char lo = b == 0xF0 ? 0x90 : 0x80, hi = b == 0xF4 ? 0x8F : 0xBF;
        return cont(1, lo, hi) && cont(2) && cont(3) ? 4 : 0;
    }
    return 0;
}

} // namespace

QString decode_valid_utf8(QByteArrayView bytes) {
    // QString::fromUtf8 drops a leading byte-order mark; it is text here.
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes);
    QStringDecoder dec(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom |
                                                   QStringConverter::Flag::Stateless);
    return dec.decode(bytes);
}

bool is_valid_utf8(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        // The length test keeps the eight-byte read inside the buffer; shorter tails go byte by
        // byte.
        if (end - p >= 8 && all_ascii_8(p)) {
            p += 8;
        } else if (*p < 0x80) {
            ++p;
        } else {
            const int n = utf8_sequence_length(p, end);
            if (n == 0)
                return false;
            p += n;
        }
    }
    return true;
}

DecodedText decode_file_bytes(const QByteArray& bytes, const QByteArray& legacy_codec) {
    DecodedText r;
    // Empty input counts as valid UTF-8, so it returns empty text and an empty codec.
    if (decode_utf8_exact(bytes, r.text))
        return r;
    return decode_legacy_bytes(bytes, legacy_codec);
}

DecodedText decode_legacy_bytes(const QByteArray& bytes, const QByteArray& legacy_codec) {
    DecodedText r;
    if (const HighHalf* t = own_table(legacy_codec)) {
        r.text = decode_with_table(bytes, *t);
        r.codec = legacy_codec;
        return r;
    }
    if (!legacy_codec.isEmpty() && decode_with_qt(bytes, legacy_codec, r.text)) {
        r.codec = legacy_codec;
        return r;
    }
    // A failed Qt attempt may have left text in r.text, which is overwritten here. This table has
    // a character for every byte, so the last resort cannot fail.
    r.text = decode_with_table(bytes, cp1251_high);
    r.codec = default_legacy_codec;
    return r;
}

// Tests the code page by decoding all 128 ASCII bytes. An unknown name passes, since windows-1251
// then stands in; UTF-16LE does not, as it makes 64 characters of them.
bool legacy_keeps_ascii(const QByteArray& legacy_codec) {
    QByteArray ascii(128, Qt::Uninitialized);
    for (int b = 0; b < 128; ++b)
        ascii[b] = char(b);
    return decode_legacy_bytes(ascii, legacy_codec).text == QLatin1StringView(ascii);
}

QByteArray encode_file_text(const QString& text, QByteArray& codec) {
    QByteArray out;
    if (codec.isEmpty())
        return text.toUtf8();
    const HighHalf* t = own_table(codec);
    // Legacy bytes that happen to form valid UTF-8 would be read back as UTF-8,
    // as other characters; UTF-8 keeps the text.
    const bool encoded = t ? encode_with_table(text, *t, out) : encode_with_qt(text, codec, out);
    // Pure ASCII output is valid UTF-8 too but reads back the same, so only output with a high
    // byte is at risk. In windows-1251, U+0420 U+00B0 becomes D0 B0, which as UTF-8 would read
    // back as the single letter U+0430.
    const bool high = std::any_of(out.cbegin(), out.cend(), [](char c) { return c & 0x80; });
    if (encoded && !(high && is_valid_utf8(out)))
        return out;
    // Clearing the name tells the caller that the bytes are now UTF-8; whatever a failed attempt
    // left in out is dropped.
    codec.clear();
    return text.toUtf8();
}
