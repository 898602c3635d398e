/*
 * Rates every indexed header against the session's search words and rebuilds the result rows from
 * the best score down. Each header is split into keywords and task options, scored, and inserted
 * into a list kept sorted by a text that starts with the score. The list is then walked backwards
 * and each header split again to make its row. The search words must already be split into the
 * session, and the header index filled, before the call.
 */
#include "rating_direct.h"

#include "record/comma_text.h"
#include "record/days_left.h"
#include "record/task_options.h"
#include "store/db_format.h"
#include "store/session.h"

#include <QCollator>

#include <algorithm>
#include <vector>

namespace {

struct Entry {
    QString keys, options, line;
    bool task = false;
    int status = 1;
    bool days_ok = false;
    int days = 0;
};

// Without the task marker the whole header is keywords, and status 1 with no day count stays in
// force.
Entry split_entry(const QString& header, qsizetype line) {
    Entry e;
    e.line = QString::number(line);
    const qsizetype marker = header.indexOf(task_marker);
    e.task = marker >= 0;
    e.keys = trimmed(e.task ? QStringView(header).left(marker) : QStringView(header));
    if (!e.task)
        return e;
    e.options = header.mid(marker + task_marker.size());
    const QStringList f = comma_split(e.options);
    // Options are read only when there are exactly 16 fields; any other count leaves the defaults.
    if (f.size() == 16) {
        if (IsDigit(f[8]))
            e.status = count_of(f[8]);
        e.days_ok = IsDigit(f[9]);
        if (e.days_ok)
            e.days = count_of(f[9]);
    }
    return e;
}

// Each keyword that starts with a search word adds 50 less the product of their positions counted
// from 1: word 2 on keyword 3 adds 44. A sum below zero after a word is set to 1, so a match far
// down a long header is still listed.
long long score_of(const QCollator& col, const QStringList& words, const QStringList& keys) {
    long long score = 0;
    for (qsizetype j = 0; j < words.size(); ++j) {
        for (qsizetype k = 0; k < keys.size(); ++k)
            if (col.compare(keys[k].left(words[j].size()), words[j]) == 0)
                score += 50 - (j + 1) * (k + 1);
        if (score < 0)
            score = 1;
    }
    return std::min<long long>(score, 2000);
}

ResultRow row_of(const Entry& e) {
    const QString days_left =
        e.task ? days_left_bar_from_task_opt(e.options).value_or(QString()) : QString();
    bool ok = false;
    const int line = e.line.toInt(&ok);
    return make_result_row(e.keys, days_left, e.options, ok ? line : -1);
}

} // namespace

void direct_rerate(Session& session, QStringView field_text) {
    QCollator col;
    col.setCaseSensitivity(Qt::CaseInsensitive);
    const bool tasks = session.mode == Mode::Tasks;
    // The rating key and the header text, compared as the locale does; of
    // equal texts the earlier line sorts first, so the walk from the end
    // lists the later line first.
    struct Rated {
        QString item;
        QString header;
        qsizetype line;
    };
    std::vector<Rated> rated;
    for (const HeaderEntry& entry : std::as_const(session.header_index)) {
        const Entry e = split_entry(entry.header_text, entry.line);
        long long score = score_of(col, session.search_words, comma_split(e.keys));
        // With no search words tasks sort by days: 5 days give 9993, fewer days rank higher, an
        // unreadable count gives 2, and status 3 goes last with 1.
        if (tasks && session.search_words.isEmpty()) {
            score = e.days_ok ? std::max(2, 9998 - e.days) : 2;
            if (e.status == 3)
                score = 1;
        }
        // The filter text below is stored only once an entry gets past this check; with no such
        // entry it keeps its old value.
        if (tasks && session.color_filter != ColourFilter::All &&
            e.status != int(session.color_filter))
            continue;
        (tasks ? session.filtert : session.filtern) = field_text.toString();
        if (score <= 0 && !session.search_words.isEmpty())
            continue;
        // Padding to four digits makes text order agree with number order, so 0049 sorts before
        // 0144.
        const Rated item{QStringLiteral("%1").arg(score, 4, 10, QLatin1Char('0')) +
                             entry.header_text + u'#',
                         entry.header_text, entry.line};
        const auto at =
            std::lower_bound(rated.begin(), rated.end(), item, [&](const Rated& a, const Rated& b) {
                const int cmp = col.compare(a.item, b.item);
                return cmp < 0 || (cmp == 0 && a.line < b.line);
            });
        rated.insert(at, item);
    }
    session.result_rows.clear();
    for (auto it = rated.rbegin(); it != rated.rend(); ++it)
        session.result_rows.append(row_of(split_entry(it->header, it->line)));
}
