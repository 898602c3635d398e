/*
 * Sends notifications over the session bus and reports clicks on them. The server names each
 * notification by an id that arrives only with its reply, so shown_ ties the steps together: the
 * reply stores the keys under the id, a click looks them up, a closing drops them. An id that
 * shown_ does not hold is ignored.
 */
#include "ui/notifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");

} // namespace

DesktopNotifier::DesktopNotifier(QObject* parent) : QObject(parent) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.connect(service, path, interface, QStringLiteral("ActionInvoked"), this,
                SLOT(action_invoked(uint, QString)));
    bus.connect(service, path, interface, QStringLiteral("NotificationClosed"), this,
                SLOT(notification_closed(uint, uint)));
}

void DesktopNotifier::notify(const NotificationText& text, bool urgent) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Notify"));
    const QVariantMap hints{
        {QStringLiteral("desktop-entry"), QStringLiteral("halvedon")},
        {QStringLiteral("urgency"), QVariant::fromValue(uchar(urgent ? 2 : 1))}};
    // Id 0 replaces no earlier notification, and -1 leaves the display time to the server. The
    // action key "default" must match the one action_invoked tests.
    call << QStringLiteral("Halvedon") << uint(0) << QStringLiteral("halvedon") << text.summary
         << text.body << QStringList{QStringLiteral("default"), tr("Show")} << hints << int(-1);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, keys = text.keys](QDBusPendingCallWatcher* finished) {
                // An error reply brings no id, so nothing is stored.
                const QDBusPendingReply<uint> reply = *finished;
                if (reply.isValid())
                    shown_.insert(reply.value(), keys);
                // The watcher's parent is the notifier; without this, one would pile up per
                // notification.
                finished->deleteLater();
            });
}

void DesktopNotifier::action_invoked(uint id, const QString& action) {
    const auto it = shown_.constFind(id);
    if (it == shown_.constEnd() || (action != QStringLiteral("default")))
        return;
    emit activated(*it);
}

void DesktopNotifier::notification_closed(uint id, uint) {
    shown_.remove(id);
}
