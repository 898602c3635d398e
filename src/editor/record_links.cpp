/*
 * Finds "[[words]]" links in a line and works out what each points to. record_links scans left to
 * right and passes the text between the brackets to link_of, which splits off the collection
 * prefix. record_link_at repeats that scan for one column, so both agree on what counts as a link.
 */
#include "editor/record_links.h"

#include "store/db_format.h"

namespace {

// The link words less a "task:" or "note:" prefix, and the collection it names.
RecordLink link_of(QStringView inside, qsizetype start, qsizetype length) {
    RecordLink link;
    link.start = start;
    link.length = length;
    QStringView words = trimmed_view(inside);
    for (auto [prefix, collection] :
         {std::pair{u"task:", LinkCollection::Tasks}, std::pair{u"note:", LinkCollection::Notes}}) {
        const QStringView name(prefix);
        if (words.startsWith(name, Qt::CaseInsensitive)) {
            words = trimmed_view(words.mid(name.size()));
            link.collection = collection;
            // One prefix at most is taken: "task: note: x" points into Tasks with the words "note:
            // x".
            break;
        }
    }
    link.words = words.toString();
    return link;
}

} // namespace

QList<RecordLink> record_links(QStringView line) {
    QList<RecordLink> links;
    qsizetype from = 0;
    while (true) {
        const qsizetype open = line.indexOf(u"[[", from);
        if (open < 0)
            break;
        qsizetype end = open + 2;
        while (end < line.size() && line[end] != u'[' && line[end] != u']')
            ++end;
        // No bracket of either kind follows up to the line's end, so no later link is possible
        // either.
        if (end >= line.size())
            break;
        if (line[end] == u'[') {
            // A later "[[" starts the link, as in "[[[words]]]".
            from = end - 1;
            continue;
        }
        from = end + 1;
        if (end + 1 >= line.size() || line[end + 1] != u']')
            continue;
        // In "see [[milk]]" open is 4 and end is 10, so the words are the 4 characters from 6 and
        // the length is 8.
        RecordLink link = link_of(line.mid(open + 2, end - open - 2), open, end + 2 - open);
        // Blank words, or a prefix with nothing after it, make no link; the scan then goes on from
        // the second closing bracket.
        if (!link.words.isEmpty()) {
            links.append(link);
            from = end + 2;
        }
    }
    return links;
}

std::optional<RecordLink> record_link_at(QStringView line, qsizetype column) {
    for (const RecordLink& link : record_links(line))
        if (column >= link.start && column < link.start + link.length)
            return link;
    return std::nullopt;
}

Mode link_target_mode(const RecordLink& link, Mode body_mode) {
    switch (link.collection) {
    case LinkCollection::Notes:
        return Mode::Notes;
    case LinkCollection::Tasks:
        return Mode::Tasks;
    case LinkCollection::Same:
        break;
    }
    return body_mode;
}
