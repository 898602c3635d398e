#include "app/paths.h"

#include "store/safe_write.h"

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

// An installed program (<prefix>/bin beside <prefix>/share/halvedon) keeps its
// data per user, even where the user could write into the prefix.
bool is_installed_layout(const QString& program_dir) {
    const QDir bin(program_dir);
    return bin.dirName() == QStringLiteral("bin") &&
           QFileInfo(bin.absoluteFilePath(QStringLiteral("../share/halvedon"))).isDir();
}

} // namespace

QString resolve_app_dir(const QString& program_dir, const QString& data_dir_option) {
    if (!data_dir_option.isEmpty()) {
        make_private_dir(data_dir_option);
        return with_separator(data_dir_option);
    }
    const QFileInfo program(program_dir);
    if (!program_dir.isEmpty() && program.isDir() && program.isWritable() &&
        !is_installed_layout(program_dir))
        return with_separator(program_dir);
    const QString user_dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                             QStringLiteral("/halvedon");
    make_private_dir(user_dir);
    return with_separator(user_dir);
}
