#include "app/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString with_separator(const QString& dir) {
    QString d = QDir::cleanPath(QDir(dir).absolutePath());
    if (!d.endsWith(u'/'))
        d += u'/';
    return d;
}

} // namespace

QString resolve_app_dir(const QString& program_dir, const QString& data_dir_option) {
    if (!data_dir_option.isEmpty()) {
        QDir().mkpath(data_dir_option);
        return with_separator(data_dir_option);
    }
    const QFileInfo program(program_dir);
    if (!program_dir.isEmpty() && program.isDir() && program.isWritable())
        return with_separator(program_dir);
    const QString user_dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                             QStringLiteral("/halvedon");
    QDir().mkpath(user_dir);
    return with_separator(user_dir);
}
