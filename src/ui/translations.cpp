#include "ui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

// The .qm files are compiled into the program (see i18n/CMakeLists.txt); Qt's
// come from the system's Qt translations folder.
Translations::Translations(const QLocale& locale) {
    own_loaded_ = own_.load(locale, QStringLiteral("halvedon"), QStringLiteral("_"),
                            QStringLiteral(":/i18n"));
    if (own_loaded_)
        QCoreApplication::installTranslator(&own_);
    qt_loaded_ = qt_.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (qt_loaded_)
        QCoreApplication::installTranslator(&qt_);
}

Translations::~Translations() {
    if (qt_loaded_)
        QCoreApplication::removeTranslator(&qt_);
    if (own_loaded_)
        QCoreApplication::removeTranslator(&own_);
}

QString Translations::language() const {
    return own_loaded_ ? own_.language() : QString();
}
