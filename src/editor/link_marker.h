#pragma once

#include "editor/record_links.h"

#include <QColor>
#include <QRegularExpression>
#include <QSyntaxHighlighter>

#include <functional>

class QTextDocument;

// Shows web and mail addresses in the body as links: coloured and underlined.
// "[[keywords]]" links between records look the same, or struck through when
// `finds_record` says their words find nothing. Only the look changes; the
// text, the undo history and the change signals do not, and what a click
// opens is decided by the link words alone.
class LinkMarker : public QSyntaxHighlighter {
    Q_OBJECT
  public:
    using FindsRecord = std::function<bool(const RecordLink&)>;
    explicit LinkMarker(QTextDocument* document, FindsRecord finds_record = {});

    // The links' colour follows the editor's theme; set it when that changes.
    void set_link_colour(const QColor& colour);
    QColor link_colour() const { return link_colour_; }

  protected:
    void highlightBlock(const QString& text) override;

  private:
    QRegularExpression address_;
    FindsRecord finds_record_;
    QColor link_colour_{0x00, 0x00, 0xEE};
};
