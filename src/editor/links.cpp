/*
 * Cuts a word out of a line and turns it into a URL that can be opened. link_url trims the word
 * and strips its trailing punctuation, tests the prefix, then builds the URL in one of three ways:
 * with a scheme added, as a network path, or as written.
 */
#include "editor/links.h"

#include "store/db_format.h"

#include <array>

namespace {

constexpr QChar blank = u' ';

constexpr std::array<QStringView, 5> link_prefixes = {u"www.", u"\\\\", u"http:", u"ftp:",
                                                      u"https:"};

QUrl network_path_url(QStringView word) {
    QString path = word.mid(2).toString();
    path.replace(u'\\', u'/');
    const qsizetype slash = path.indexOf(u'/');
    QUrl url;
    url.setScheme(QStringLiteral("smb"));
    // For a path with no further slash, the index is -1 and left(-1) returns the whole string, so
    // the server name alone becomes the host.
    url.setHost(path.left(slash));
    if (slash >= 0)
        url.setPath(path.mid(slash));
    return url;
}

// Marks that end a sentence or a quotation, not an address: a link followed by
// one opens without it. A closing bracket goes only when the link opened none,
// so an address such as .../wiki/A_(b) keeps its own.
QStringView without_trailing_punctuation(QStringView link) {
    static const QString marks = QStringLiteral(",;:.!?\"'\u2019\u201D\u00BB\u203A");
    while (!link.isEmpty()) {
        const QChar last = link.back();
        // Counted afresh after each chop: "A_(b))" has two closing brackets against one opening,
        // loses one, and then stays as "A_(b)".
        const bool unmatched_bracket = last == u')' && link.count(u')') > link.count(u'(');
        if (!marks.contains(last) && !unmatched_bracket)
            break;
        link.chop(1);
    }
    return link;
}

} // namespace

QString word_at(QStringView line, qsizetype column) {
    if (column < 0 || column >= line.size() || line[column] == blank)
        return {};
    qsizetype begin = column, end = column + 1;
    while (begin > 0 && line[begin - 1] != blank)
        --begin;
    while (end < line.size() && line[end] != blank)
        ++end;
    return line.mid(begin, end - begin).toString();
}

bool is_link_word(QStringView word) {
    const QStringView link = trimmed_view(word);
    for (QStringView prefix : link_prefixes)
        if (link.startsWith(prefix))
            return true;
    return false;
}

QUrl link_url(QStringView word) {
    const QStringView link = without_trailing_punctuation(trimmed_view(word));
    if (!is_link_word(link))
        return {};
    QUrl url;
    if (link.startsWith(u"www."))
        url = QUrl(QStringLiteral("http://") + link.toString(), QUrl::TolerantMode);
    else if (link.startsWith(u"\\\\"))
        url = network_path_url(link);
    else
        url = QUrl(link.toString(), QUrl::TolerantMode);
    return url.isValid() ? url : QUrl();
}
