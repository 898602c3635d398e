/*
 * Looks for the shipped help page in up to three folders in a fixed order and returns the first
 * path that is a regular file.
 */
#include "app/help_path.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString help_page_path(const QString& app_dir, const QString& program_dir) {
    const QString name = QString::fromLatin1(help_page_name);
    QStringList folders;
    // An empty path would make QDir look in the current directory, so it is left out.
    if (!app_dir.isEmpty())
        folders << app_dir;
    if (!program_dir.isEmpty())
        folders << program_dir
                << QDir::cleanPath(program_dir + QStringLiteral("/../share/halvedon"));
    for (const QString& folder : folders) {
        const QFileInfo page(QDir(folder).filePath(name));
        if (page.isFile())
            return QDir::cleanPath(page.absoluteFilePath());
    }
    return {};
}

QString help_page_path(const QString& app_dir) {
    return help_page_path(app_dir, QCoreApplication::applicationDirPath());
}
