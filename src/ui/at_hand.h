#pragma once

#include "app/reminders.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>

class QTimer;
class DesktopNotifier;
class HalvedonTray;
class MainWindow;
struct Session;

// What the autostart entry starts: the program and its arguments.
struct AtHandEnv {
    QString program;
    QStringList autostart_arguments;
};

// The Options dialog's choices about the tray, reminders and login.
struct AtHandChoices {
    bool close_to_tray = false;
    bool reminders = true;
    bool autostart = false;
};

// Keeps the program at hand while it runs: the tray icon with today's
// counts, the reminders of tasks that turn yellow or red, and closing to the
// tray. Looks again whenever the list is rebuilt and once a minute (so the
// colours change at midnight); the work is done only when the tasks or the
// day changed.
class AtHand : public QObject {
    Q_OBJECT
  public:
    AtHand(MainWindow& form, const Session& session, AtHandEnv env);

    HalvedonTray& tray() const { return *tray_; }
    DesktopNotifier& notifier() const { return *notifier_; }

    AtHandChoices choices() const;
    // Stores the choices in the settings file and writes or removes the
    // autostart entry; a failure is told in a message.
    void apply(const AtHandChoices& choices);
    // Closing the window only hides it: the option is on, the icon shows,
    // and Quit was not chosen.
    bool hide_instead_of_close() const;
    void check();

  private:
    void remind(const QStringList& tasks, QDate today);
    void quit();

    MainWindow& form_;
    const Session& session_;
    AtHandEnv env_;
    HalvedonTray* tray_ = nullptr;
    DesktopNotifier* notifier_ = nullptr;
    QTimer* timer_ = nullptr;
    RemindedColours reminded_;
    QString seen_; // what the last check looked at
    bool quitting_ = false;
};

// Creates the window's AtHand and hands it to the window.
AtHand* install_at_hand(MainWindow& form, const Session& session, const AtHandEnv& env);
