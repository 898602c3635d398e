#pragma once

#include "ui/desktop_open.h"

#include <QList>
#include <QUrl>

// Keeps every address the program asked the desktop to open; opens nothing.
class RecordingDesktop : public DesktopOpener {
  public:
    QList<QUrl> opened;
    bool open_url(const QUrl& url) override {
        opened << url;
        return true;
    }
};
