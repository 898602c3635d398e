/*
 * Splits a text into fields at commas and blanks, and joins fields so that splitting gives them
 * back. Both split functions run the same scanner, split_fields, which appends to the caller's
 * list; comma_join quotes just the fields that the scanner would otherwise cut or misread.
 */
#include "record/comma_text.h"

#include <algorithm>

namespace {

bool is_blank(QChar c) {
    return c.unicode() >= 1 && c.unicode() <= 32;
}

void split_fields(QStringView text, QStringList& out, QList<bool>* quoted) {
    const qsizetype n = text.size();
    qsizetype p = 0;
    auto skip_blanks = [&] {
        while (p < n && is_blank(text[p]))
            ++p;
    };
    skip_blanks();
    // Each round reads one field, then at most one comma with the blanks around it. An unquoted
    // field is empty only when `p` stands on a comma, which is then skipped, so the loop always
    // moves on: ",a" gives "" and "a".
    while (p < n) {
        if (text[p] == u'"') {
            // Quoted: runs to the next quote that is not doubled, or to the end.
            QString field;
            ++p;
            while (p < n) {
                // A doubled quote stands for one quote inside the field: "b ""c""" reads as b "c".
                if (text[p] == u'"') {
                    if (p + 1 < n && text[p + 1] == u'"') {
                        field += u'"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                field += text[p++];
            }
            out.append(field);
            if (quoted)
                quoted->append(true);
        } else {
            const qsizetype start = p;
            while (p < n && text[p] != u',' && !is_blank(text[p]))
                ++p;
            out.append(text.mid(start, p - start).toString());
            if (quoted)
                quoted->append(false);
        }
        skip_blanks();
        if (p < n && text[p] == u',') {
            // A comma as the very last character has no text after it to start another round, so
            // its empty field is added here: "a," gives "a" and "".
            if (p == n - 1) {
                out.append(QString());
                if (quoted)
                    quoted->append(false);
            }
            ++p;
            skip_blanks();
        }
    }
}

} // namespace

void comma_split_into(QStringView text, QStringList& out) {
    split_fields(text, out, nullptr);
}

QStringList comma_split(QStringView text, QList<bool>* quoted) {
    QStringList out;
    split_fields(text, out, quoted);
    return out;
}

QString comma_join(const QStringList& fields) {
    if (fields.isEmpty())
        return {};
    // An empty text splits into no fields at all, so a single empty field needs quotes to be told
    // from an empty list.
    if (fields.size() == 1 && fields.front().isEmpty())
        return QStringLiteral("\"\"");
    QString out;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += u',';
        const QString& f = fields[i];
        const bool needs_quotes = std::any_of(
            f.begin(), f.end(), [](QChar c) { return c == u'"' || c == u',' || is_blank(c); });
        if (!needs_quotes) {
            out += f;
            continue;
        }
        out += u'"';
        for (QChar c : f) {
            if (c == u'"')
                out += u'"';
            out += c;
        }
        out += u'"';
    }
    return out;
}
