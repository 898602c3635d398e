#pragma once

#include "record/task_panel_rules.h"

#include <QDate>
#include <QString>
#include <QStringView>
#include <QWidget>

class QCheckBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QScrollArea;

// The task options panel (task_panel): the working copy of the options of
// the task on show. Its edit handlers belong to the window; this class lays
// the controls out and fills them from a stored options text.
class TaskPanel : public QWidget {
    Q_OBJECT
  public:
    explicit TaskPanel(QWidget* parent = nullptr);

    // Shows the options of a task. Options that are not 16 fields show the
    // fallback options; the check boxes are set without emitting their clicks.
    void fill_from_options(QStringView options_text, QDate today);
    // Background of the status label: a status colour, or the window colour
    // for "0" and anything unknown.
    void set_status_colour(Status status);
    // What the controls hold, for the status rule of a save or an add.
    TaskPanelState state() const;

    // The controls the window's task handlers read and follow.
    QDateEdit* completion_date_edit() const { return completion_date_edit_; }
    QDateEdit* yellow_date_edit() const { return yellow_date_edit_; }
    QDateEdit* red_date_edit() const { return red_date_edit_; }
    QLineEdit* yellow_days_edit() const { return yellow_days_edit_; }
    QLineEdit* red_days_edit() const { return red_days_edit_; }
    QCheckBox* weekly_box() const { return weekly_box_; }
    QCheckBox* monthly_box() const { return monthly_box_; }
    QCheckBox* done_box() const { return done_box_; }

  private:
    QGroupBox* GroupBox1 = nullptr;
    QLabel* status_label = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label6 = nullptr;
    QDateEdit* completion_date_edit_ = nullptr;
    QCheckBox* weekly_box_ = nullptr;
    QCheckBox* monthly_box_ = nullptr;
    QLabel* Label5 = nullptr;
    QDateEdit* yellow_date_edit_ = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* yellow_days_edit_ = nullptr;
    QLabel* Labeldays = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label1 = nullptr;
    QDateEdit* red_date_edit_ = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* red_days_edit_ = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label9 = nullptr;
    QCheckBox* done_box_ = nullptr;
    QLabel* Label13 = nullptr;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void build_completion_part();
    void build_yellow_part();
    void build_red_part();
    QLabel* label(const QString& name, const QString& text, int x, int y, int width = 136);
    QDateEdit* picker(const QString& name, const QString& role, int y);
    QLineEdit* days_edit(const QString& name, const QString& role, int x, int y, int width);
    QCheckBox* check_box(const QString& name, const QString& text, int y);
    void rule(int y, const QString& name);

    // In a low window the options scroll, and the panel widens by the bar.
    QScrollArea* scroll_area_ = nullptr;
    QWidget* content_ = nullptr;
};
