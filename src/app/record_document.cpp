/*
 * Builds the HTML text of a list of records and the one-line summary of a task. records_html walks
 * the records in order; line_html cuts the record links out of a body line and hands the text
 * between them to words_html, which makes web addresses live. Headings and links share anchor_of,
 * so the number `target` returns has to be the record's index in the list given to records_html.
 */
#include "app/record_document.h"

#include "editor/links.h"
#include "record/comma_text.h"
#include "record/date_display.h"
#include "record/days_left.h"
#include "record/status.h"
#include "record/task_options.h"

#include <QCoreApplication>
#include <QUrl>

namespace {

QString escaped(QStringView text) {
    return text.toString().toHtmlEscaped();
}

// The id comes from the position, not from the keywords, so it needs no escaping and two records
// with equal keywords still get different anchors.
QString anchor_of(int record) {
    return QStringLiteral("record-") + QString::number(record);
}

// Plain words, each web address among them made a live link.
QString words_html(QStringView text) {
    QString html;
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = text.indexOf(u' ', pos);
        if (end < 0)
            end = text.size();
        const QStringView word = text.mid(pos, end - pos);
        const QUrl url = link_url(word);
        if (url.isEmpty())
            html += escaped(word);
        else
            html += QStringLiteral("<a href=\"") + escaped(url.toString(QUrl::FullyEncoded)) +
                    QStringLiteral("\">") + escaped(word) + QStringLiteral("</a>");
        // A space is written only where one was found, so the line gains none at its end. In "a
        // b" the word between the two spaces is empty and both spaces are kept.
        if (end < text.size())
            html += u' ';
        pos = end + 1;
    }
    return html;
}

QString line_html(QStringView line, const LinkTargetInDocument& target) {
    QString html;
    qsizetype pos = 0;
    // `pos` only moves forward, so the links have to come in ascending order and must not overlap.
    for (const RecordLink& link : record_links(line)) {
        html += words_html(line.mid(pos, link.start - pos));
        const QString text = escaped(line.mid(link.start, link.length));
        // Calling an empty std::function throws, so the default `target` is tested first; without
        // one, links stay plain text.
        const int record = target ? target(link) : -1;
        if (record >= 0)
            html += QStringLiteral("<a href=\"#") + anchor_of(record) + QStringLiteral("\">") +
                    text + QStringLiteral("</a>");
        else
            html += text;
        pos = link.start + link.length;
    }
    return html + words_html(line.mid(pos));
}

} // namespace

QString task_summary(const QString& options, QDate today) {
    const std::optional<TaskOptions> task = TaskOptions::parse(options);
    if (!task)
        return {};
    // A completion field that is no date is shown as stored.
    const QString due =
        task->completion.isValid() ? short_date_text(task->completion) : task->completion_text();
    QString summary = QCoreApplication::translate("RecordDocument", "Complete by %1.").arg(due) +
                      u' ' + status_words(task->status) + u'.';
    if (const std::optional<int> late = days_overdue(options, today))
        summary += u' ' + overdue_words(*late) + u'.';
    return summary;
}

QString records_html(const QList<ListedRecord>& records, Mode mode, const QString& title,
                     QDate today, const LinkTargetInDocument& target) {
    // The head declares UTF-8, so a caller that stores this text has to encode it that way.
    QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n"
                                  "<title>") +
                   escaped(title) +
                   QStringLiteral("</title>\n<style>.body { white-space: pre-wrap; }"
                                  " .task { font-style: italic; }</style>\n</head><body>\n");
    for (int i = 0; i < records.size(); ++i) {
        const ListedRecord& record = records[i];
        html += QStringLiteral("<h2 id=\"") + anchor_of(i) + QStringLiteral("\">") +
                escaped(record.keys) + QStringLiteral("</h2>\n");
        if (mode == Mode::Tasks)
            html += QStringLiteral("<p class=\"task\">") +
                    escaped(task_summary(record.options, today)) + QStringLiteral("</p>\n");
        // Breaks between lines come from <br>, while the pre-wrap style keeps runs of spaces
        // within a line.
        QStringList lines;
        for (const QString& line : record.body)
            lines << line_html(line, target);
        html += QStringLiteral("<div class=\"body\">") + lines.join(QStringLiteral("<br>")) +
                QStringLiteral("</div>\n");
    }
    return html + QStringLiteral("</body></html>\n");
}
