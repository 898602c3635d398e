#include "../common/test_files.h"
#include "app/help_path.h"
#include "ui/app_icon.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Installs the built tree into a temporary prefix and checks what a desktop
// needs from it: program, help page, desktop entry and icons.
class TestInstall : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void window_icon_has_every_size();
    void program_and_help_page_installed();
    void icons_installed_at_their_sizes();
    void desktop_entry_names_installed_files();
    void desktop_entry_validates();
    void installed_program_starts();

  private:
    QString installed(const QString& relative) const { return prefix.filePath(relative); }
    QTemporaryDir tmp;
    QDir prefix;
};

namespace {

const int icon_sizes[] = {16, 24, 32, 48, 64, 128, 256};

} // namespace

void TestInstall::initTestCase() {
    QVERIFY(tmp.isValid());
    prefix = QDir(tmp.filePath(QStringLiteral("prefix")));
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(HALVEDON_CMAKE),
                  {QStringLiteral("--install"), QStringLiteral(HALVEDON_BUILD_DIR),
                   QStringLiteral("--prefix"), prefix.path()});
    QVERIFY(install.waitForFinished(120000));
    QVERIFY2(install.exitCode() == 0, install.readAll().constData());
}

void TestInstall::window_icon_has_every_size() {
    const QIcon icon = halvedon_icon();
    QVERIFY(!icon.isNull());
    for (int size : icon_sizes) {
        const QImage image = icon.pixmap(QSize(size, size)).toImage();
        QCOMPARE(image.size(), QSize(size, size));
        // Its middle is the card, never a transparent hole.
        QVERIFY(qAlpha(image.pixel(size / 2, size / 2)) > 0);
    }
}

void TestInstall::program_and_help_page_installed() {
    const QFileInfo program(installed(QStringLiteral("bin/halvedon")));
    QVERIFY(program.isFile());
    QVERIFY(program.isExecutable());
    const QString page = installed(QStringLiteral("share/halvedon/halvedon_help.html"));
    QCOMPARE(read_bytes(page),
             read_bytes(QStringLiteral(HALVEDON_SOURCE_DIR "/data/help/halvedon_help.html")));
    // The installed program, with a data folder that holds no page, finds this one.
    QTemporaryDir data_dir;
    QCOMPARE(help_page_path(data_dir.path() + u'/', program.absolutePath()),
             QFileInfo(page).absoluteFilePath());
}

void TestInstall::icons_installed_at_their_sizes() {
    for (int size : icon_sizes) {
        const QString path =
            installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/halvedon.png").arg(size));
        QCOMPARE(QImage(path).size(), QSize(size, size));
    }
    const QByteArray svg =
        read_bytes(installed(QStringLiteral("share/icons/hicolor/scalable/apps/halvedon.svg")));
    QVERIFY(svg.contains("<svg"));
}

void TestInstall::desktop_entry_names_installed_files() {
    QSettings entry(installed(QStringLiteral("share/applications/halvedon.desktop")),
                    QSettings::IniFormat);
    entry.beginGroup(QStringLiteral("Desktop Entry"));
    QCOMPARE(entry.value(QStringLiteral("Type")).toString(), QStringLiteral("Application"));
    const QString exec = entry.value(QStringLiteral("Exec")).toString();
    QVERIFY(QFileInfo(installed(QStringLiteral("bin/") + exec.section(u' ', 0, 0))).isExecutable());
    const QString icon = entry.value(QStringLiteral("Icon")).toString();
    QVERIFY(QFileInfo::exists(
        installed(QStringLiteral("share/icons/hicolor/48x48/apps/%1.png").arg(icon))));
}

void TestInstall::desktop_entry_validates() {
    const QString validator =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty())
        QSKIP("desktop-file-validate is not installed (Debian package desktop-file-utils)");
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start(validator, {installed(QStringLiteral("share/applications/halvedon.desktop"))});
    QVERIFY(validate.waitForFinished(30000));
    const QByteArray said = validate.readAll();
    QVERIFY2(validate.exitCode() == 0 && said.trimmed().isEmpty(), said.constData());
}

void TestInstall::installed_program_starts() {
    const QString data_dir = tmp.filePath(QStringLiteral("data"));
    const QString shot = tmp.filePath(QStringLiteral("shot.png"));
    QProcess program;
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(installed(QStringLiteral("bin/halvedon")),
                  {QStringLiteral("--data-dir"), data_dir, QStringLiteral("--screenshot"), shot});
    QVERIFY(program.waitForFinished(60000));
    QVERIFY2(program.exitCode() == 0, program.readAll().constData());
    QVERIFY(QImage(shot).width() > 400);
    // Everything it keeps went to the data folder, nothing beside the program.
    QVERIFY(QFileInfo(data_dir + QStringLiteral("/Backup")).isDir());
    QCOMPARE(
        QDir(installed(QStringLiteral("bin"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
        QStringList{QStringLiteral("halvedon")});
}

QTEST_MAIN(TestInstall)
#include "tst_install.moc"
