#pragma once

#include "editor/record_links.h"

#include <QRegularExpression>
#include <QSyntaxHighlighter>

#include <functional>

class QTextDocument;

// Shows web and mail addresses in the body as links: blue and underlined.
// "[[keywords]]" links between records look the same, or struck through when
// `finds_record` says their words find nothing. Only the look changes; the
// text, the undo history and the change signals do not, and what a click
// opens is decided by the link words alone.
class LinkMarker : public QSyntaxHighlighter {
    Q_OBJECT
  public:
    using FindsRecord = std::function<bool(const RecordLink&)>;
    explicit LinkMarker(QTextDocument* document, FindsRecord finds_record = {});

  protected:
    void highlightBlock(const QString& text) override;

  private:
    QRegularExpression address_;
    FindsRecord finds_record_;
};
