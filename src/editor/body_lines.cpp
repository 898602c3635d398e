/*
 * Restores stored lines that the editor had to show as several. editor_parts works out how a line
 * was split, find_run looks for those parts among the edited lines, and lines_to_store joins the
 * results.
 */
#include "editor/body_lines.h"

namespace {

bool breaks_editor_line(QChar c) {
    return c == QChar::ParagraphSeparator || c == u'\uFDD0' || c == u'\uFDD1';
}

// First position at or after `from` where `edited` holds `parts` in a row, or -1.
qsizetype find_run(const QStringList& edited, const QStringList& parts, qsizetype from) {
    for (qsizetype at = from; at + parts.size() <= edited.size(); ++at) {
        qsizetype i = 0;
        while (i < parts.size() && edited[at + i] == parts[i])
            ++i;
        if (i == parts.size())
            return at;
    }
    return -1;
}

} // namespace

QStringList editor_parts(QStringView line) {
    QStringList parts;
    qsizetype begin = 0;
    for (qsizetype i = 0; i < line.size(); ++i)
        if (breaks_editor_line(line[i])) {
            parts << line.sliced(begin, i - begin).toString();
            begin = i + 1;
        }
    // Added even when empty, so the result has at least one part, and a break at the end gives an
    // empty last part.
    parts << line.sliced(begin).toString();
    return parts;
}

QStringList lines_to_store(const QStringList& opened, const QStringList& edited) {
    QStringList stored;
    qsizetype next = 0; // the first edited line not yet taken
    for (const QString& line : opened) {
        const QStringList parts = editor_parts(line);
        if (parts.size() < 2)
            continue;
        const qsizetype at = find_run(edited, parts, next);
        if (at < 0)
            continue;
        // With "a", U+2029, "b" opened as one line and x, a, b, y edited, this stores x and the
        // whole line; y follows later.
        stored << edited.mid(next, at - next) << line;
        // The search never goes back, so equal lines are matched in order and none is taken twice.
        next = at + parts.size();
    }
    stored << edited.mid(next);
    return stored;
}
