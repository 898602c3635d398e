/*
 * Lays out a task's dates, day counts and check boxes at fixed pixel places in one group box
 * inside a scroll area. The constructor builds the group from top to bottom in three parts,
 * through small factory methods. fill_from_options parses a task's options text and sets the
 * widgets from it; state reads them back as they stand, without parsing or checking. The status
 * colour is set from the options and is not among the values read back.
 */
#include "ui/task_panel.h"

#include "record/date_display.h"
#include "record/status.h"
#include "record/task_options.h"
#include "ui/colours.h"
#include "ui/readable_colour.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr int panel_width = 167;
// The options group and the space around it.
constexpr int content_height = 500;

// A translated "or" may be wider than its place: the day count and its label
// move right to make room, so no word is cut off.
void make_room_for_word(QLabel* word, std::initializer_list<QWidget*> after) {
    // For a word 25 pixels wide in the 16 pixel label, extra is 9: the yellow day count moves from
    // 29 to 38 and its label from 70 to 79.
    const int extra = word->fontMetrics().horizontalAdvance(word->text()) - word->width();
    if (extra <= 0)
        return;
    word->resize(word->width() + extra, word->height());
    for (QWidget* w : after)
        w->move(w->x() + extra, w->y());
}

// A days-prior field: the edit shows it when all digits, else "0"; the picker
// counts back from the completion date, a count above 1000 counting as 0.
void show_days_prior(QLineEdit* edit, QDateEdit* picker, std::optional<int> days, QDate completed) {
    edit->setText(QString::number(days.value_or(0)));
    // Only the picker is limited: a count of 1500 stays "1500" in the edit while the picker shows
    // the completion date itself; a count of 3 puts the picker three days before it.
    int count = days.value_or(0);
    if (count > 1000)
        count = 0;
    picker->setDate(completed.addDays(-count));
}

} // namespace

TaskPanel::TaskPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("task_panel"));
    setAccessibleName(tr("Task panel"));
    setFixedWidth(panel_width);
    setFont(arial_px(11));
    scroll_area_ = new QScrollArea(this);
    scroll_area_->setObjectName(QStringLiteral("task_panel_scroll"));
    scroll_area_->setFrameShape(QFrame::NoFrame);
    // No horizontal bar is needed, since resizeEvent widens the panel by the width of the vertical
    // one.
    scroll_area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_area_->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_area_);
    content_ = new QWidget;
    content_->setObjectName(QStringLiteral("task_panel_content"));
    content_->setFixedSize(panel_width, content_height);
    scroll_area_->setWidget(content_);
    GroupBox1 = new QGroupBox(tr("Task options"), content_);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setAccessibleName(GroupBox1->title());
    GroupBox1->setGeometry(12, 5, 150, 490);

    build_completion_part();
    build_yellow_part();
    build_red_part();
    // Needs the widgets of both parts to exist and the panel's font to be set, since the word is
    // measured in the font it inherits.
    make_room_for_word(Label2, {yellow_days_edit_, Labeldays});
    make_room_for_word(Label3, {red_days_edit_, Label4});
    set_status_colour(Status::None);
}

// Below 500 pixels of height the vertical bar is needed and the panel grows by its width, so the
// bar does not cover the content; from 500 up the width is 167 again. setFixedWidth can bring
// another resize event, which finds the width already right and stops there.
void TaskPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int bar =
        height() < content_height ? scroll_area_->verticalScrollBar()->sizeHint().width() : 0;
    if (width() != panel_width + bar)
        setFixedWidth(panel_width + bar);
}

void TaskPanel::build_completion_part() {
    status_label =
        label(QStringLiteral("status_label"), tr("        status by color        "), 10, 24, 130);
    status_label->setAlignment(Qt::AlignCenter);
    status_label->setAutoFillBackground(true);
    rule(44, tr("Rule above the completion date"));
    Label10 = label(QStringLiteral("Label10"), tr("The task must be"), 12, 54);
    Label6 = label(QStringLiteral("Label6"), tr("completed by the date:"), 12, 69);
    completion_date_edit_ =
        picker(QStringLiteral("completion_date_edit"), tr("Completion date"), 89);
    weekly_box_ = check_box(QStringLiteral("weekly_box"), tr("run the task weekly"), 118);
    monthly_box_ = check_box(QStringLiteral("monthly_box"), tr("run the task monthly"), 136);
}

void TaskPanel::build_yellow_part() {
    rule(159, tr("Rule above the yellow date"));
    Label5 = label(QStringLiteral("Label5"), tr("Date to begin work:"), 12, 169);
    yellow_date_edit_ = picker(QStringLiteral("yellow_date_edit"), tr("Yellow date"), 188);
    Label2 = label(QStringLiteral("Label2"), tr("or"), 12, 221, 16);
    yellow_days_edit_ =
        days_edit(QStringLiteral("yellow_days_edit"), tr("Yellow days prior"), 29, 218, 33);
    Labeldays = label(QStringLiteral("Labeldays"), tr("days prior "), 70, 221, 70);
    Label7 = label(QStringLiteral("Label7"), tr("to the completion date"), 12, 244);
    Label11 = label(QStringLiteral("Label11"), tr("(marked with yellow)"), 12, 258);
}

void TaskPanel::build_red_part() {
    rule(282, tr("Rule above the red date"));
    Label8 = label(QStringLiteral("Label8"), tr("The task requires more"), 12, 294);
    Label1 = label(QStringLiteral("Label1"), tr("attention after the date:"), 12, 309);
    red_date_edit_ = picker(QStringLiteral("red_date_edit"), tr("Red date"), 328);
    Label3 = label(QStringLiteral("Label3"), tr("or"), 12, 361, 16);
    red_days_edit_ = days_edit(QStringLiteral("red_days_edit"), tr("Red days prior"), 29, 358, 34);
    Label4 = label(QStringLiteral("Label4"), tr("days prior "), 74, 361, 66);
    Label12 = label(QStringLiteral("Label12"), tr("to the completion date"), 12, 384);
    Label9 = label(QStringLiteral("Label9"), tr("(marked with red)"), 12, 399);
    rule(425, tr("Rule above Task is completed"));
    done_box_ = check_box(QStringLiteral("done_box"), tr("Task is completed"), 439);
    Label13 = label(QStringLiteral("Label13"), tr("(marked with green)"), 12, 458);
}

// Places the text one pixel above the given y. Captions asked for at 244 and 258 take rows 243 to
// 256 and 257 to 270, so they touch without overlapping.
QLabel* TaskPanel::label(const QString& name, const QString& text, int x, int y, int width) {
    auto* l = new QLabel(text, GroupBox1);
    l->setObjectName(name);
    l->setAccessibleName(text.trimmed());
    // 14 high: the two-line captions 14 pixels apart must not overlap.
    l->setGeometry(x, y - 1, width, 14);
    return l;
}

QDateEdit* TaskPanel::picker(const QString& name, const QString& role, int y) {
    auto* p = new QDateEdit(GroupBox1);
    p->setObjectName(name);
    p->setAccessibleName(role);
    p->setCalendarPopup(true);
    p->setDisplayFormat(short_date_format());
    p->setFont(arial_px(12));
    p->setGeometry(12, y, 102, 23);
    return p;
}

// The field has no validator or input mask, so letters can be typed too, and state passes the text
// on as it stands.
QLineEdit* TaskPanel::days_edit(const QString& name, const QString& role, int x, int y, int width) {
    auto* e = new QLineEdit(GroupBox1);
    e->setObjectName(name);
    e->setAccessibleName(role);
    e->setGeometry(x, y, width, 23);
    return e;
}

QCheckBox* TaskPanel::check_box(const QString& name, const QString& text, int y) {
    auto* c = new QCheckBox(text, GroupBox1);
    c->setObjectName(name);
    c->setAccessibleName(text);
    c->setGeometry(12, y, 136, 17);
    return c;
}

void TaskPanel::rule(int y, const QString& name) {
    auto* r = new QFrame(GroupBox1);
    r->setAccessibleName(name);
    r->setGeometry(5, y, 140, 1);
    r->setEnabled(false);
    r->setAutoFillBackground(true);
    QPalette p = r->palette();
    // setColor without a colour group sets the disabled group as well, which is the one this
    // disabled frame is painted with.
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    r->setPalette(p);
}

void TaskPanel::set_status_colour(Status status) {
    QPalette p = status_label->palette();
    const auto bgr = status_colour_bgr(status);
    // A status without a colour takes Base from the panel's palette, not the label's, which may
    // still hold an earlier status. The background must be set before the text colour, which is
    // chosen to be readable on it.
    p.setColor(QPalette::Window, bgr ? qcolor_from_bgr(*bgr, p) : palette().color(QPalette::Base));
    p.setColor(QPalette::WindowText,
               readable_text_colour(palette().color(QPalette::Text), p.color(QPalette::Window),
                                    text_on_pale()));
    status_label->setPalette(p);
}

void TaskPanel::fill_from_options(QStringView options_text, QDate today) {
    // value_or evaluates its argument even when options_text parses, so the fallback is parsed on
    // each call and must itself be valid, or the dereference is undefined.
    const TaskOptions options =
        TaskOptions::parse(options_text).value_or(*TaskOptions::parse(fallback_task_options));
    const QDate completed = options.completion_on(today);
    completion_date_edit_->setDate(completed);
    {
        // While these blockers live, setting the check boxes sends no toggled signal. They end
        // with this scope; the date and day fields, set outside it, still send their change
        // signals.
        const QSignalBlocker weekly(weekly_box_);
        const QSignalBlocker monthly(monthly_box_);
        const QSignalBlocker done(done_box_);
        weekly_box_->setChecked(options.weekly_day.has_value());
        monthly_box_->setChecked(options.monthly_day.has_value());
        done_box_->setChecked(options.done);
    }
    show_days_prior(yellow_days_edit_, yellow_date_edit_, options.yellow_days, completed);
    show_days_prior(red_days_edit_, red_date_edit_, options.red_days, completed);
    set_status_colour(options.status);
}

// Gives the picker dates and the typed day counts side by side without reconciling them: after a
// fill with 1500 yellow days, yellow is the completion date and yellow_days_text is "1500".
TaskPanelState TaskPanel::state() const {
    TaskPanelState s;
    s.values.completed = completion_date_edit_->date();
    s.values.yellow = yellow_date_edit_->date();
    s.values.red = red_date_edit_->date();
    s.values.yellow_days_text = yellow_days_edit_->text();
    s.values.red_days_text = red_days_edit_->text();
    s.values.done = done_box_->isChecked();
    s.weekly = weekly_box_->isChecked();
    s.monthly = monthly_box_->isChecked();
    return s;
}
