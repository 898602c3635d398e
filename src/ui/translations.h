#pragma once

#include <QLocale>
#include <QTranslator>

// Halvedon's own texts and Qt's (the buttons of message boxes, the file
// dialogs) in the first of the locale's languages that has them; English,
// the language of the source, needs none. Installed for the lifetime of the
// object.
class Translations {
  public:
    explicit Translations(const QLocale& locale = QLocale());
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // The language of Halvedon's texts ("de", "ru"), empty for English.
    QString language() const;

  private:
    QTranslator own_;
    QTranslator qt_;
    bool own_loaded_ = false;
    bool qt_loaded_ = false;
};
