/*
 * Underlines misspelt words on top of the marks LinkMarker sets, while keeping the time spent on
 * dictionary lookups short. Qt calls highlightBlock for blocks whose text changed; words the
 * checker remembers are judged at once, new ones only while the burst's budget lasts. A block with
 * words left over is tagged as unfinished and starts a zero-interval timer. Its step,
 * finish_blocks, marks tagged blocks again under a fresh budget and restarts the timer until none
 * is left.
 */
#include "editor/spelling_marker.h"

#include "editor/spell_checker.h"
#include "editor/spell_words.h"

#include <QElapsedTimer>
#include <QSignalBlocker>
#include <QTextCharFormat>
#include <QTextDocument>

namespace {

// Set on a block whose words were not all looked up yet.
class UnfinishedBlock : public QTextBlockUserData {};

bool is_unfinished(const QTextBlock& block) {
    return dynamic_cast<UnfinishedBlock*>(block.userData()) != nullptr;
}

// The budget in the unit burst_lookup_ns_ is summed in: 8 ms is 8,000,000 ns.
constexpr qint64 budget_ns = qint64(SpellingMarker::lookup_budget_ms) * 1'000'000;

} // namespace

QTextCharFormat misspelt_format(const QColor& colour) {
    QTextCharFormat wrong;
    wrong.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    wrong.setUnderlineColor(colour);
    return wrong;
}

SpellingMarker::SpellingMarker(QTextDocument* document, SpellChecker& checker,
                               FindsRecord finds_record)
    : LinkMarker(document, std::move(finds_record)), checker_(checker) {
    finishing_.setSingleShot(true);
    finishing_.setInterval(0);
    connect(&finishing_, &QTimer::timeout, this, &SpellingMarker::finish_blocks);
    connect(&checker_, &SpellChecker::answers_changed, this, &SpellingMarker::mark_again);
    mark_again();
}

void SpellingMarker::set_underline_colour(const QColor& colour) {
    if (colour == underline_colour_)
        return;
    underline_colour_ = colour;
    mark_again();
}

void SpellingMarker::set_first_visible_block(std::function<QTextBlock()> first_visible) {
    first_visible_ = std::move(first_visible);
}

void SpellingMarker::mark_again() {
    if (!document())
        return;
    const QSignalBlocker quiet(document());
    rehighlight();
}

bool SpellingMarker::has_unfinished_blocks() const {
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        if (is_unfinished(b))
            return true;
    return false;
}

void SpellingMarker::open_burst() {
    if (burst_open_)
        return;
    burst_open_ = true;
    burst_lookup_ns_ = 0;
    // The timer fires once control is back in the event loop, so blocks marked in one go share one
    // budget. With `this` as context, the call is dropped if the marker is destroyed first.
    QTimer::singleShot(0, this, [this] { burst_open_ = false; });
}

// Whether `word` is right; a word not looked up before is looked up only
// while the burst's budget lasts (`looked_up` false: it was not).
bool SpellingMarker::is_known_within_budget(const QString& word, bool& looked_up) {
    looked_up = true;
    if (checker_.is_remembered(word))
        return checker_.is_known(word);
    open_burst();
    // Tested before a lookup, not during it, so the last one may overrun the budget. A word not
    // judged counts as known, which keeps it free of an underline until it has been looked up.
    if (burst_lookup_ns_ >= budget_ns) {
        looked_up = false;
        return true;
    }
    QElapsedTimer lookup;
    lookup.start();
    const bool known = checker_.is_known(word);
    burst_lookup_ns_ += lookup.nsecsElapsed();
    return known;
}

void SpellingMarker::highlightBlock(const QString& text) {
    LinkMarker::highlightBlock(text);
    bool unfinished = false;
    if (checker_.active()) {
        const QTextCharFormat wrong = misspelt_format(underline_colour_);
        for (const WordSpan& span : words_to_check(text)) {
            bool looked_up = true;
            if (!is_known_within_budget(text.mid(span.start, span.length), looked_up))
                setFormat(int(span.start), int(span.length), wrong);
            unfinished = unfinished || !looked_up;
        }
    }
    // The block owns its user data and deletes the old object when it is replaced, so nothing is
    // freed here. A block whose tag already fits is left alone.
    if (unfinished != is_unfinished(currentBlock()))
        setCurrentBlockUserData(unfinished ? new UnfinishedBlock : nullptr);
    if (unfinished && !finishing_.isActive())
        finishing_.start();
}

// One step of finishing: the unfinished blocks from the first visible one on,
// then those above it, for as long as the budget lasts.
void SpellingMarker::finish_blocks() {
    QTextDocument* doc = document();
    if (!doc)
        return;
    QTextBlock start = first_visible_ ? first_visible_() : doc->begin();
    if (!start.isValid())
        start = doc->begin();
    burst_open_ = false; // a fresh budget for this step
    open_burst();
    const QSignalBlocker quiet(doc);
    bool left = false;
    // Marks the tagged blocks from `b` up to, but not including, `end`. The budget can run out
    // halfway through a block, which then keeps its tag, so the tag is read again after marking.
    auto pass = [&](QTextBlock b, const QTextBlock& end) {
        for (; b.isValid() && b != end; b = b.next()) {
            if (!is_unfinished(b))
                continue;
            if (burst_lookup_ns_ >= budget_ns) {
                left = true;
                return;
            }
            rehighlightBlock(b);
            left = left || is_unfinished(b);
        }
    };
    // No valid block equals an invalid end, so this pass runs to the end of the document; the
    // second one stops before `start`.
    pass(start, QTextBlock());
    if (!left)
        pass(doc->begin(), start);
    if (left)
        finishing_.start();
}
