#include "ui/tray.h"

#include "ui/app_icon.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

HalvedonTray::HalvedonTray(QObject* parent) : QObject(parent), menu_(new QMenu) {
    menu_->setObjectName(QStringLiteral("TrayMenu"));
    counts_action = menu_->addAction(QString());
    counts_action->setEnabled(false);
    menu_->addSeparator();
    show_action = menu_->addAction(tr("&Show"));
    search_action = menu_->addAction(tr("S&earch…"));
    add_note_action = menu_->addAction(tr("&Add note…"));
    menu_->addSeparator();
    quit_action = menu_->addAction(tr("&Quit"));
    connect(show_action, &QAction::triggered, this, &HalvedonTray::show_requested);
    connect(search_action, &QAction::triggered, this, &HalvedonTray::search_requested);
    connect(add_note_action, &QAction::triggered, this, &HalvedonTray::add_note_requested);
    connect(quit_action, &QAction::triggered, this, &HalvedonTray::quit_requested);
    set_counts({});
}

// The menu has no parent widget to take it.
HalvedonTray::~HalvedonTray() {
    delete icon_;
    delete menu_;
}

void HalvedonTray::set_counts(ColourCounts counts) {
    tool_tip_ = colour_counts_text(counts);
    counts_action->setText(tool_tip_);
    if (icon_)
        icon_->setToolTip(tool_tip_);
}

bool HalvedonTray::set_visible(bool on) {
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
