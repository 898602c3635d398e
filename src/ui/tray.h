#pragma once

#include "app/reminders.h"

#include <QObject>

class QAction;
class QMenu;
class QSystemTrayIcon;

// The tray icon and its menu: today's red and yellow counts, Show, Search…,
// Add note and Quit. The menu is built always; the icon shows only where the
// desktop has a tray.
class HalvedonTray : public QObject {
    Q_OBJECT
  public:
    explicit HalvedonTray(QObject* parent = nullptr);
    ~HalvedonTray() override;

    void set_counts(ColourCounts counts);
    // Shows or hides the icon; false when the desktop has no tray.
    bool set_visible(bool on);
    bool visible() const;

    QMenu* menu() const { return menu_; }
    QSystemTrayIcon* icon() const { return icon_; }
    QString tool_tip() const { return tool_tip_; }

  signals:
    void show_requested();
    void search_requested();
    void add_note_requested();
    void quit_requested();

  private:
    QMenu* menu_ = nullptr;
    QAction* counts_action_ = nullptr;
    QSystemTrayIcon* icon_ = nullptr;
    QString tool_tip_;
};
