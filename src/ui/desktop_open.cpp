/*
 * Passes the URL to Qt's desktop services and returns their answer.
 */
#include "ui/desktop_open.h"

#include <QDesktopServices>

bool QtDesktopOpener::open_url(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}
