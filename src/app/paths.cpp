#include "app/paths.h"

#include "store/safe_write.h"

#include <QDir>
#include <QFile>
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

const QString ini_name = QStringLiteral("hvd.ini");

// A program folder that already keeps its settings (a copy carried on a
// stick) keeps everything. Any other, a build folder above all, is no place
// for a newcomer's notes: cleaning the build would delete them.
bool is_portable(const QString& program_dir) {
    const QFileInfo program(program_dir);
    return !program_dir.isEmpty() && program.isDir() && program.isWritable() &&
           !is_installed_layout(program_dir) &&
           QFileInfo(QDir(program_dir).filePath(ini_name)).isFile();
}

QString user_folder(QStandardPaths::StandardLocation location) {
    return QStandardPaths::writableLocation(location) + QStringLiteral("/halvedon");
}

// The settings of the per-user data folder `app_dir`, moved to the config
// folder unless one is there already (that one wins, the old one stays).
QString user_ini_path(const QString& app_dir) {
    const QString old_ini = app_dir + ini_name;
    const QString config_dir = user_folder(QStandardPaths::GenericConfigLocation);
    if (!make_private_dir(config_dir))
        return old_ini;
    const QString ini = config_dir + u'/' + ini_name;
    const QFileInfo config_ini(ini);
    if (config_ini.exists() || config_ini.isSymLink() || !QFileInfo(old_ini).isFile())
        return ini;
    // Copied through the checked writer (synced, permissions kept) and only
    // then removed, so a crash or a full disk never leaves neither.
    QFile old_file(old_ini);
    if (!old_file.open(QIODevice::ReadOnly))
        return old_ini;
    SafeWriteOptions options;
    options.mode = file_mode(old_ini);
    const QByteArray bytes = old_file.readAll();
    if (old_file.error() != QFileDevice::NoError || !write_file_safely(ini, bytes, options).ok)
        return old_ini;
    old_file.remove();
    return ini;
}

} // namespace

QString resolve_app_dir(const QString& program_dir, const QString& data_dir_option) {
    QString dir = data_dir_option;
    if (dir.isEmpty())
        dir = is_portable(program_dir) ? program_dir
                                       : user_folder(QStandardPaths::GenericDataLocation);
    make_private_dir(dir);
    return with_separator(dir);
}

DataPaths resolve_data_paths(const QString& program_dir, const QString& data_dir_option) {
    const QString app_dir = resolve_app_dir(program_dir, data_dir_option);
    const bool one_folder = !data_dir_option.isEmpty() || is_portable(program_dir);
    return {app_dir, one_folder ? app_dir + ini_name : user_ini_path(app_dir)};
}
