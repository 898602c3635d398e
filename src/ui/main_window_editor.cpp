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

void MainWindow::connect_editor_handlers() {
    connect(paste_button, &QToolButton::clicked, this, &MainWindow::paste_plain_clicked);
    connect(body_paste_action, &QAction::triggered, this, &MainWindow::body_paste_clicked);
    connect(body_copy_action, &QAction::triggered, this, &MainWindow::body_copy_clicked);
    connect(body_delete_action, &QAction::triggered, this, &MainWindow::body_delete_clicked);
    auto* events = new ArticleEvents(
        this, [this](QObject* watched, QEvent* event) { return article_event(watched, event); });
    article_events_ = events;
    body_edit->installEventFilter(events);
    body_edit->viewport()->installEventFilter(events);
    paste_button->installEventFilter(events);
}

// The pop-up's Ctrl+C acts while the editor has the focus; its Ctrl+V is the
// editor's own paste, which takes only the plain text.
bool MainWindow::article_event(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == paste_button) {
        if (type == QEvent::Enter)
            paste_button_hovered();
        return false;
    }
    if (watched == body_edit && type == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (const std::optional<RecordLink> link = record_link_at_cursor(*body_edit)) {
                follow_record_link(*link);
                return true;
            }
        }
        if (!key->matches(QKeySequence::Copy))
            return false;
        body_copy_clicked();
        return true;
    }
    const bool press = type == QEvent::MouseButtonPress;
    if (watched == body_edit->viewport() && (press || type == QEvent::MouseButtonRelease)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool left = mouse->button() == Qt::LeftButton;
        const bool ctrl = mouse->modifiers() & Qt::ControlModifier;
        if (press) {
            body_mouse_pressed(mouse->position().toPoint());
            left_pressed_ = left;
            pressed_record_link_.reset();
            if (left && ctrl)
                pressed_record_link_ =
                    clicked_record_link_at(*body_edit, mouse->position().toPoint());
        } else if (left && ctrl && pressed_record_link_ && std::exchange(left_pressed_, false)) {
            const RecordLink link = *std::exchange(pressed_record_link_, std::nullopt);
            follow_record_link(link);
            return true;
        } else if (left && std::exchange(left_pressed_, false)) {
            // A double click's second press comes as a double-click event, so
            // its release opens nothing a second time.
            body_clicked();
        }
    }
    return false;
}

void MainWindow::paste_plain_clicked() {
    body_edit->paste();
}

void MainWindow::paste_button_hovered() {
    paste_button->setToolTip(paste_hint_text(*QApplication::clipboard()));
}

void MainWindow::body_paste_clicked() {
    paste_plain_clicked();
}

void MainWindow::body_copy_clicked() {
    body_edit->copy();
}

void MainWindow::body_delete_clicked() {
    body_edit->textCursor().removeSelectedText();
}

void MainWindow::body_mouse_pressed(const QPoint& pos) {
    session.clicked_word = clicked_word_at(*body_edit, pos);
}

void MainWindow::body_clicked() {
    const QUrl url = link_url(session.clicked_word);
    if (!url.isEmpty())
        desktop_->open_url(url);
}
