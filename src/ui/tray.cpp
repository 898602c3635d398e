/*
 * Builds a tray menu whose items do no work themselves: a click is passed on as one of the
 * object's signals. The menu and the tool tip text exist from construction on, while the icon is
 * made on the first request to show it that finds a tray, so counts set earlier still reach it.
 */
#include "ui/tray.h"

#include "ui/app_icon.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

HalvedonTray::HalvedonTray(QObject* parent) : QObject(parent), menu_(new QMenu) {
    menu_->setObjectName(QStringLiteral("TrayMenu"));
    // Each item is named, so that tests and scripts find it under the menu.
    const auto item = [this](const char* name, const QString& text) {
        QAction* action = menu_->addAction(text);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    counts_action_ = item("tray_counts_action", QString());
    counts_action_->setEnabled(false);
    menu_->addSeparator();
    connect(item("tray_show_action", tr("&Show")), &QAction::triggered, this,
            &HalvedonTray::show_requested);
    connect(item("tray_search_action", tr("S&earch…")), &QAction::triggered, this,
            &HalvedonTray::search_requested);
    connect(item("tray_add_note_action", tr("&Add note…")), &QAction::triggered, this,
            &HalvedonTray::add_note_requested);
    menu_->addSeparator();
    connect(item("tray_quit_action", tr("&Quit")), &QAction::triggered, this,
            &HalvedonTray::quit_requested);
    set_counts({});
}

// The menu has no parent widget to take it.
HalvedonTray::~HalvedonTray() {
    // The icon goes first because it still points at the menu, which setContextMenu does not hand
    // over to it.
    delete icon_;
    delete menu_;
}

void HalvedonTray::set_counts(ColourCounts counts) {
    tool_tip_ = colour_counts_text(counts);
    counts_action_->setText(tool_tip_);
    // Without an icon the text waits in tool_tip_, and set_visible applies it when it makes the
    // icon.
    if (icon_)
        icon_->setToolTip(tool_tip_);
}

bool HalvedonTray::set_visible(bool on) {
    // A tray that was absent is looked for again at the next call; hiding does not create an icon.
    if (on && !icon_ && QSystemTrayIcon::isSystemTrayAvailable()) {
        icon_ = new QSystemTrayIcon(halvedon_icon());
        icon_->setContextMenu(menu_);
        icon_->setToolTip(tool_tip_);
        connect(icon_, &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason reason) {
                    if (reason == QSystemTrayIcon::Trigger)
                        emit show_requested();
                });
    }
    if (icon_)
        icon_->setVisible(on);
    return visible();
}

bool HalvedonTray::visible() const {
    return icon_ && icon_->isVisible();
}
