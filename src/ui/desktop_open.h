#pragma once

#include <QUrl>

// Hands a file, web address or mail address to the desktop's associated
// program. The window holds one; tests hold one that only records.
class DesktopOpener {
  public:
    virtual ~DesktopOpener() = default;
    // False when the desktop could not open it; callers show nothing of their own.
    virtual bool open_url(const QUrl& url) = 0;
};

class QtDesktopOpener : public DesktopOpener {
  public:
    bool open_url(const QUrl& url) override;
};
