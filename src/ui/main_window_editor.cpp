// The body editor's paste, copy and delete, the Paste button's preview, and
// opening links from the body.
#include "ui/main_window.h"

#include "editor/link_click.h"
#include "editor/links.h"
#include "editor/plain_paste.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextEdit>
#include <QToolButton>

#include <functional>
#include <utility>

namespace {

// Routes the body editor's and the Paste button's events to the window's
// handlers without going through the window's own event filter.
class ArticleEvents : public QObject {
  public:
    ArticleEvents(QObject* parent, std::function<bool(QObject*, QEvent*)> handle)
        : QObject(parent), handle_(std::move(handle)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override { return handle_(watched, event); }

  private:
    std::function<bool(QObject*, QEvent*)> handle_;
};

} // namespace

void TForm1::connect_editor_handlers() {
    connect(SpeedButtonPasteFromClipboard, &QToolButton::clicked, this,
            &TForm1::SpeedButtonPasteFromClipboardClick);
    connect(PopPaste, &QAction::triggered, this, &TForm1::PopPasteClick);
    connect(PopCopy, &QAction::triggered, this, &TForm1::PopCopyClick);
    connect(PopDel, &QAction::triggered, this, &TForm1::PopDelClick);
    auto* events = new ArticleEvents(
        this, [this](QObject* watched, QEvent* event) { return article_event(watched, event); });
    article_events_ = events;
    RichEditArticle->installEventFilter(events);
    RichEditArticle->viewport()->installEventFilter(events);
    SpeedButtonPasteFromClipboard->installEventFilter(events);
}

// The pop-up's Ctrl+C acts while the editor has the focus; its Ctrl+V is the
// editor's own paste, which takes only the plain text.
bool TForm1::article_event(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == SpeedButtonPasteFromClipboard) {
        if (type == QEvent::Enter)
            SpeedButtonPasteFromClipboardMouseEnter();
        return false;
    }
    if (watched == RichEditArticle && type == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (const std::optional<RecordLink> link = record_link_at_cursor(*RichEditArticle)) {
                follow_record_link(*link);
                return true;
            }
        }
        if (!key->matches(QKeySequence::Copy))
            return false;
        PopCopyClick();
        return true;
    }
    const bool press = type == QEvent::MouseButtonPress;
    if (watched == RichEditArticle->viewport() && (press || type == QEvent::MouseButtonRelease)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool left = mouse->button() == Qt::LeftButton;
        const bool ctrl = mouse->modifiers() & Qt::ControlModifier;
        if (press) {
            RichEditArticleMouseDown(mouse->position().toPoint());
            left_pressed_ = left;
            pressed_record_link_.reset();
            if (left && ctrl)
                pressed_record_link_ =
                    clicked_record_link_at(*RichEditArticle, mouse->position().toPoint());
        } else if (left && ctrl && pressed_record_link_ && std::exchange(left_pressed_, false)) {
            const RecordLink link = *std::exchange(pressed_record_link_, std::nullopt);
            follow_record_link(link);
            return true;
        } else if (left && std::exchange(left_pressed_, false)) {
            // A double click's second press comes as a double-click event, so
            // its release opens nothing a second time.
            RichEditArticleClick();
        }
    }
    return false;
}

void TForm1::SpeedButtonPasteFromClipboardClick() {
    RichEditArticle->paste();
}

void TForm1::SpeedButtonPasteFromClipboardMouseEnter() {
    SpeedButtonPasteFromClipboard->setToolTip(paste_hint_text(*QApplication::clipboard()));
}

void TForm1::PopPasteClick() {
    SpeedButtonPasteFromClipboardClick();
}

void TForm1::PopCopyClick() {
    RichEditArticle->copy();
}

void TForm1::PopDelClick() {
    RichEditArticle->textCursor().removeSelectedText();
}

void TForm1::RichEditArticleMouseDown(const QPoint& pos) {
    ws.clicked_word = clicked_word_at(*RichEditArticle, pos);
}

void TForm1::RichEditArticleClick() {
    const QUrl url = link_url(ws.clicked_word);
    if (!url.isEmpty())
        desktop_->open_url(url);
}
