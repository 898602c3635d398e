#pragma once

#include <QObject>

#include <functional>

class QDateEdit;
class QLineEdit;
class TaskPanel;
struct Session;

// The task options panel's behaviour while the user edits it: the handlers
// run only on the events they are named after. A picker's close-up handler
// runs when its calendar popup picks a date, never on keyboard edits of the
// date; the days edits act when a key is released in them.
class TaskPanelHandlers : public QObject {
    Q_OBJECT
  public:
    // `mark_modified` is the window's show_modified_state.
    TaskPanelHandlers(TaskPanel* panel, Session& session, std::function<void()> mark_modified,
                      QObject* parent = nullptr);

    // Evaluates the panel as of today and colours the status label.
    void change_status_by_color();
    // Yellow and red pickers := completion date minus the edits' counts.
    void warning_dates_for_completion();

  public slots:
    void completion_date_picked();
    void yellow_date_picked();
    void red_date_picked();
    void yellow_days_edited();
    void red_days_edited();
    void done_clicked();
    void weekly_clicked();
    void monthly_clicked();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void connect_close_up(QDateEdit* picker, void (TaskPanelHandlers::*handler)());
    void correct_completion_date();
    void picker_close_up(QDateEdit* picker, QLineEdit* edit);
    void days_edit_key_up(QLineEdit* edit, QDateEdit* picker);

    TaskPanel* panel_;
    Session& session_;
    std::function<void()> mark_modified_;
    // The edit a key went down in: the release of a Tab pressed elsewhere
    // lands in the edit that takes the focus and is no edit of it.
    QObject* key_pressed_in_ = nullptr;
};
