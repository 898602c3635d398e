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
    url.setHost(path.left(slash));
    if (slash >= 0)
        url.setPath(path.mid(slash));
    return url;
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
    if (!is_link_word(word))
        return {};
    const QStringView link = trimmed_view(word);
    QUrl url;
    if (link.startsWith(u"www."))
        url = QUrl(QStringLiteral("http://") + link.toString(), QUrl::TolerantMode);
    else if (link.startsWith(u"\\\\"))
        url = network_path_url(link);
    else
        url = QUrl(link.toString(), QUrl::TolerantMode);
    return url.isValid() ? url : QUrl();
}
