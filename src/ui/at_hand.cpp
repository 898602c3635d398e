/*
 * Ties the main window to the tray icon and the desktop notifications. The timer, a rebuilt result
 * list and newly applied options lead to check(), which builds a fingerprint of the task list, the
 * day and the reminder option and stops when it equals the last one. When it differs, the tray
 * counts are refreshed and, with reminders on, remind() sends what is due and stores which colours
 * were told. Options are read from the settings when needed, not cached here.
 */
#include "ui/at_hand.h"

#include "app/autostart.h"
#include "app/settings_file.h"
#include "app/settings_keys.h"
#include "search/result_list_model.h"
#include "ui/dialogs.h"
#include "ui/main_window.h"
#include "ui/notifier.h"
#include "ui/tray.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <QTimer>
#include <algorithm>

namespace keys = settings_keys;

AtHand::AtHand(MainWindow& form, const Session& session, AtHandEnv env)
    : QObject(&form), form_(form), session_(session), env_(std::move(env)),
      tray_(new HalvedonTray(this)), notifier_(new DesktopNotifier(this)),
      timer_(new QTimer(this)) {
    // Loaded before the first check, or tasks already told in an earlier run would be announced
    // again.
    reminded_ = reminded_from_text(read_setting(form.settings(), keys::reminded));
    connect(tray_, &HalvedonTray::show_requested, &form, &MainWindow::bring_to_front);
    connect(tray_, &HalvedonTray::search_requested, &form, &MainWindow::focus_search_window);
    connect(tray_, &HalvedonTray::add_note_requested, &form, &MainWindow::add_quick_note);
    connect(tray_, &HalvedonTray::quit_requested, this, &AtHand::quit);
    connect(notifier_, &DesktopNotifier::activated, &form, &MainWindow::show_task);
    // Queued, so check() runs from the event loop once the reset and its direct handlers have
    // finished.
    connect(form.result_model(), &QAbstractItemModel::modelReset, this, &AtHand::check,
            Qt::QueuedConnection);
    connect(timer_, &QTimer::timeout, this, &AtHand::check);
    timer_->start(60 * 1000);
    tray_->set_visible(true);
    QTimer::singleShot(0, this, &AtHand::check);
}

AtHandChoices AtHand::choices() const {
    AtHandChoices c;
    c.close_to_tray = read_setting(form_.settings(), keys::close_to_tray) == 1;
    c.reminders = read_setting(form_.settings(), keys::reminders) == 1;
    // The entry itself tells: the desktop's own settings may have removed it.
    const QFileInfo entry(autostart_path());
    c.autostart = entry.exists() || entry.isSymLink();
    return c;
}

void AtHand::apply(const AtHandChoices& c) {
    // Read before the writes below: choices() reads the same settings, so a later copy would no
    // longer show the old ones.
    const AtHandChoices before = choices();
    SettingsFile& settings = form_.settings();
    {
        const SettingsFile::Batch one_write(settings);
        write_setting(settings, keys::close_to_tray, c.close_to_tray ? 1 : 0);
        write_setting(settings, keys::reminders, c.reminders ? 1 : 0);
        write_setting(settings, keys::autostart, c.autostart ? 1 : 0);
    }
    // before.autostart comes from the entry on disk, not the stored key, so an entry removed
    // elsewhere is written again when the option is on.
    if (c.autostart != before.autostart) {
        const QString problem =
            set_autostart(autostart_path(), c.autostart, env_.program, env_.autostart_arguments);
        if (!problem.isEmpty())
            form_.dialogs().information(&form_, problem);
    }
    // An empty fingerprint equals no built one, as those contain separators, so the check below
    // does its full work.
    if (c.reminders != before.reminders)
        seen_.clear();
    check();
}

bool AtHand::hide_instead_of_close() const {
    return !quitting_ && tray_->visible() && choices().close_to_tray;
}

void AtHand::check() {
    const Session& session = session_;
    const QDate today = form_.today();
    const bool reminders = read_setting(form_.settings(), keys::reminders) == 1;
    // The line count and the unwritten flag cover changes in memory that the file's stamp does not
    // show. The Julian day makes the string differ after midnight even when the file is the same.
    const QString seen = QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                             .arg(session.tasks.path)
                             .arg(session.tasks.stamp.size)
                             .arg(session.tasks.stamp.hash)
                             .arg(session.tasks.lines().size())
                             .arg(session.tasks.unwritten())
                             .arg(today.toJulianDay())
                             .arg(reminders);
    if (seen == seen_)
        return;
    seen_ = seen;
    tray_->set_counts(count_task_colours(session.tasks.lines(), today));
    if (reminders)
        remind(session.tasks.lines(), today);
}

void AtHand::remind(const QStringList& tasks, QDate today) {
    const ReminderPass pass = reminder_pass(tasks, today, reminded_);
    // A text without keys stands for the whole pass and is urgent if any due task is red. With
    // yellow A and red B due, a text for A alone is not urgent, one for B is.
    for (const NotificationText& text : notification_texts(pass.due)) {
        const bool urgent = std::any_of(pass.due.cbegin(), pass.due.cend(), [&](const auto& t) {
            return t.status == Status::Red && (text.keys.isEmpty() || t.keys == text.keys);
        });
        notifier_->notify(text, urgent);
    }
    if (pass.remembered == reminded_)
        return;
    reminded_ = pass.remembered;
    write_setting(form_.settings(), keys::reminded, reminded_to_text(reminded_));
}

void AtHand::quit() {
    // Makes hide_instead_of_close() false, so close() below really closes. If the close is
    // refused, the flag is reset and closing hides to the tray again.
    quitting_ = true;
    if (form_.close())
        QCoreApplication::quit();
    quitting_ = false;
}

// The window is the parent and deletes the AtHand; the caller must not.
AtHand* install_at_hand(MainWindow& form, const Session& session, const AtHandEnv& env) {
    auto* at_hand = new AtHand(form, session, env);
    form.set_at_hand(at_hand);
    return at_hand;
}
