#include "store/repeating_tasks.h"

#include "record/recurring.h"
#include "record/task_options.h"
#include "store/db_format.h"

QString weekly_monthly_shift_one_task(QStringView line, QDate today) {
    const qsizetype at = line.indexOf(task_marker);
    if (at < 0)
        return line.toString();
    const QStringView prefix = line.left(at + task_marker.size());
    return prefix.toString() + shift_task_options(line.mid(at + task_marker.size()), today);
}

std::vector<qsizetype> shift_repeating_tasks(Session& session, QDate today) {
    session.today_yyyymmdd = date_text(today);
    return session.tasks
        .apply([&](LineStore& db, DbChange& change) {
            for (qsizetype i = 0; i < db.size(); ++i) {
                const QString line = db.at(i);
                const QStringView text = trimmed_view(line);
                if (!is_header_trimmed(text) || !text.contains(task_marker))
                    continue;
                QString shifted = weekly_monthly_shift_one_task(text, today);
                if (shifted != line)
                    change.replaced.push_back(i);
                db.replace(i, std::move(shifted));
            }
        })
        .replaced;
}
