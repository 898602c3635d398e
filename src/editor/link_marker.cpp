#include "editor/link_marker.h"

#include <QSignalBlocker>
#include <QTextCharFormat>
#include <QTextDocument>

#include <utility>

LinkMarker::LinkMarker(QTextDocument* document, FindsRecord finds_record)
    : QSyntaxHighlighter(document),
      address_(QStringLiteral(R"((?:(?:https?|ftp|file|mailto|news):|www\.)[^\s<>"]+)"),
               QRegularExpression::CaseInsensitiveOption),
      finds_record_(std::move(finds_record)) {
    // The base class marks the text later, from the event loop, and that pass
    // would reach the editor as a change nobody made. Mark it now, quietly,
    // which also settles the pending pass; later passes run inside the edits
    // that cause them.
    const QSignalBlocker quiet(document);
    QMetaObject::invokeMethod(this, "_q_delayedRehighlight", Qt::DirectConnection);
}

void LinkMarker::set_link_colour(const QColor& colour) {
    if (colour == link_colour_)
        return;
    link_colour_ = colour;
    if (!document())
        return;
    // Only the look changes: the editor must not see a change of its text.
    const QSignalBlocker quiet(document());
    rehighlight();
}

void LinkMarker::highlightBlock(const QString& text) {
    QTextCharFormat link;
    link.setForeground(link_colour_);
    link.setFontUnderline(true);
    for (auto it = address_.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        setFormat(int(match.capturedStart()), int(match.capturedLength()), link);
    }
    QTextCharFormat nowhere = link;
    nowhere.setFontStrikeOut(true);
    nowhere.setFontUnderline(false);
    for (const RecordLink& record_link : record_links(text)) {
        const bool found = !finds_record_ || finds_record_(record_link);
        setFormat(int(record_link.start), int(record_link.length), found ? link : nowhere);
    }
}
