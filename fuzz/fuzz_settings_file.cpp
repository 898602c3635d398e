// The settings-file reader: any file reads without fault, every key of the
// program reads to some value, and writing one key keeps every other key and
// reads back, also after the file is read again.
#include "app/settings_file.h"
#include "app/settings_keys.h"
#include "app/startup.h"
#include "fuzz_check.h"
#include "store/session.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// In memory where the system offers it: every write syncs the file to disk.
QString temp_pattern() {
    const QString shm = QStringLiteral("/dev/shm");
    return QFileInfo(shm).isWritable() ? shm + QStringLiteral("/hvd-fuzz-XXXXXX") : QString();
}

const QString& settings_path() {
    static const QString pattern = temp_pattern();
    static const QTemporaryDir dir = pattern.isEmpty() ? QTemporaryDir() : QTemporaryDir(pattern);
    static const QString path = dir.filePath(QStringLiteral("hvd.ini"));
    return path;
}

// Every text key of the program as the file now reads.
QStringList all_texts(const SettingsFile& s) {
    using namespace settings_keys;
    QStringList out;
    for (const IntKey& k :
         {left, top, Col2W, task_mode, autosave, search_size, editor_size, editor_bg_color})
        out << s.read_text(k.section, k.key, QStringLiteral("-"));
    for (const TextKey& k : {daybak, decbak, codepage, search_font_name, editor_font_name})
        out << s.read_text(k.section, k.key, QStringLiteral("-"));
    for (const ScreenKey& k : {hvdn_path, hvdt_path, widtht, height, HLinesW, KeysW})
        out << s.read_text(k.section, k.key, QStringLiteral("-"));
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString& path = settings_path();
    {
        QFile f(path);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    SettingsFile settings(path);
    Session session;
    session.app_dir = QStringLiteral("/nonexistent/");
    read_session_settings(session, settings);
    read_start_geometry(settings, session.mode, QSize(1920, 1080));
    read_search_font(settings);
    read_editor_font(settings);
    read_editor_background(settings);

    using settings_keys::Col2W;
    QStringList before = all_texts(settings);
    FUZZ_CHECK(settings.write_int(Col2W.section, Col2W.key, -123456));
    FUZZ_CHECK(settings.read_int(Col2W.section, Col2W.key, 0) == -123456);
    before[2] = QStringLiteral("-123456");
    FUZZ_CHECK(all_texts(settings) == before);
    const SettingsFile reread(path);
    FUZZ_CHECK(all_texts(reread) == before);
    return 0;
}
