#pragma once

#include "editor/link_marker.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTimer>

#include <functional>

class SpellChecker;

// The look of a misspelt word: a wavy underline in `colour`. Qt's
// SpellCheckUnderline would leave the look to the platform theme, which draws
// a dotted line on some desktops.
QTextCharFormat misspelt_format(const QColor& colour);

// The body's marks: links as LinkMarker shows them, and a wavy underline
// under each word the spell checker does not know. Looking words up stays off
// the typing path: a burst of marking (opening a long body) looks up new
// words only for a few milliseconds, and the blocks it had to leave are
// finished from the event loop, the visible ones first.
class SpellingMarker : public LinkMarker {
    Q_OBJECT
  public:
    SpellingMarker(QTextDocument* document, SpellChecker& checker, FindsRecord finds_record = {});

    void set_underline_colour(const QColor& colour);
    // Where the finishing pass starts: the first block on show.
    void set_first_visible_block(std::function<QTextBlock()> first_visible);
    // Marks the whole body again, quietly (no change reaches the editor).
    void mark_again();
    // Whether blocks are still waiting for their words to be looked up.
    bool has_unfinished_blocks() const;

    // How long one burst or one finishing step may look words up.
    static constexpr int lookup_budget_ms = 8;

  protected:
    void highlightBlock(const QString& text) override;

  private:
    void finish_blocks();
    // Opens a burst when none is open; a burst ends with the event loop's turn.
    void open_burst();
    bool is_known_within_budget(const QString& word, bool& looked_up);
    SpellChecker& checker_;
    QColor underline_colour_{204, 0, 0};
    std::function<QTextBlock()> first_visible_;
    qint64 burst_lookup_ns_ = 0; // time spent looking words up in this burst
    bool burst_open_ = false;
    QTimer finishing_;
};
