#pragma once

#include <QRegularExpression>
#include <QSyntaxHighlighter>

class QTextDocument;

// Shows web and mail addresses in the body as links: blue and underlined.
// Only the look changes; the text, the undo history and the change signals do
// not, and what a click opens is decided by the link words alone.
class LinkMarker : public QSyntaxHighlighter {
    Q_OBJECT
  public:
    explicit LinkMarker(QTextDocument* document);

  protected:
    void highlightBlock(const QString& text) override;

  private:
    QRegularExpression address_;
};
