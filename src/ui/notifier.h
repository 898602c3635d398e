#pragma once

#include "app/reminders.h"

#include <QHash>
#include <QObject>
#include <QString>

// Desktop notifications through org.freedesktop.Notifications on the session
// bus. Calls never wait for the notification server: a desktop without one
// just shows nothing.
class DesktopNotifier : public QObject {
    Q_OBJECT
  public:
    explicit DesktopNotifier(QObject* parent = nullptr);

    // `urgent` asks for the critical urgency (red tasks).
    void notify(const NotificationText& text, bool urgent);

  signals:
    // A notification of the task with `keys` was clicked; empty keys for a
    // summary of several tasks.
    void activated(const QString& keys);

  private slots:
    void action_invoked(uint id, const QString& action);
    void notification_closed(uint id, uint reason);

  private:
    QHash<uint, QString> shown_; // notification id -> task keywords
};
