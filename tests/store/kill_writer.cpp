// Writes one of two contents over a file, alternately, until it is killed.
//   kill_writer db PATH        database writes (write_db_file)
//   kill_writer settings PATH  settings writes (SettingsFile)
// The first run writes each content once and copies the file to PATH.0 and
// PATH.1; every run then prints "ready" and loops. Around each write of the loop it prints
// "w" and "d", unbuffered, so the test can tell a kill in the middle of one.
#include "app/settings_file.h"
#include "kill_contents.h"
#include "store/db_file.h"

#include <QFile>

#include <cstring>
#include <functional>
#include <unistd.h>

namespace {

void say(const char* text) {
    [[maybe_unused]] const ssize_t n = ::write(STDOUT_FILENO, text, std::strlen(text));
}

int run(const QString& path, const std::function<bool(int)>& write_content) {
    for (int which = 0; which < 2; ++which) {
        const QString snapshot = path + u'.' + QString::number(which);
        if (QFile::exists(snapshot))
            continue;
        if (!write_content(which) || !QFile::copy(path, snapshot))
            return 1;
    }
    say("ready\n");
    for (int which = 0;; which = 1 - which) {
        say("w");
        if (!write_content(which))
            return 1;
        say("d");
    }
}

// A settings file of many sections and keys, so a torn write would show.
void seed_settings(const QString& path) {
    QByteArray text;
    for (int s = 0; s < 50; ++s) {
        text += "[Section" + QByteArray::number(s) + "]\r\n";
        for (int k = 0; k < 40; ++k)
            text += "key" + QByteArray::number(k) + "=value " + QByteArray::number(s * k) + "\r\n";
    }
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(text);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[2]);
    if (qstrcmp(argv[1], "db") == 0) {
        const QStringList contents[2] = {kill_test_db(0), kill_test_db(1)};
        return run(path,
                   [&](int which) { return write_db_file(path, LineStore(contents[which])).ok; });
    }
    if (qstrcmp(argv[1], "settings") == 0) {
        if (!QFile::exists(path))
            seed_settings(path);
        SettingsFile settings(path);
        return run(path, [&](int which) {
            return settings.write_text(u"Misc", u"filtern", kill_test_setting(which));
        });
    }
    return 2;
}
