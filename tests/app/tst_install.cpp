/*
 * Runs the CMake install step once into a temporary prefix; most tests then read the files put
 * there, start the installed program, or hand the files to desktop tools. A test whose tool is
 * missing skips itself. initTestCase has to come first, since it sets the prefix and the XDG
 * variables that the MIME lookup and the child processes see. Two results are shared between
 * tests: the MIME cache written into the prefix, and the path of the Debian package, which is
 * packed from the build tree and not from the prefix.
 */
#include "../common/test_files.h"
#include "app/help_path.h"
#include "ui/app_icon.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeDatabase>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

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
    void manual_page_tells_what_help_tells();
    void desktop_entry_speaks_the_languages_data();
    void desktop_entry_speaks_the_languages();
    void desktop_actions_run_known_options();
    void installed_program_starts();
    void file_types_known_to_the_desktop_data();
    void file_types_known_to_the_desktop();
    void file_types_speak_the_languages_data();
    void file_types_speak_the_languages();
    void metainfo_validates();
    void installed_settings_go_to_config_folder();
    void debian_package_documents_itself();
    void debian_package_lintian_clean();

  private:
    // Takes a path without a leading slash: QDir::filePath returns an absolute path unchanged,
    // which would lead out of the prefix.
    QString installed(const QString& relative) const { return prefix.filePath(relative); }
    QString debian_package();
    std::optional<QByteArray> update_file_types();
    // Stays empty after a failed packing, so the next test that asks runs the packing again.
    QString deb_; // built once, by the first test that needs it
    QTemporaryDir tmp;
    // A default QDir means the current directory, so installed() gives useful paths only once
    // initTestCase has set this.
    QDir prefix;
};

namespace {

// Shared by the window icon test and the installed icon test, so a size added here has to exist in
// both places.
const int icon_sizes[] = {16, 24, 32, 48, 64, 128, 256};

} // namespace

namespace {

// An exit_code of -1 means that the program did not start, did not end in time or crashed; said
// then holds whatever it had printed so far.
struct Ran {
    int exit_code = -1;
    QByteArray said;
};

// Blocks until the program ends or the time is up. On a timeout the QProcess destructor kills the
// child, so none is left running behind the tests.
Ran run(const QString& program, const QStringList& args, const QProcessEnvironment& env = {},
        int timeout_ms = 120000) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // With the default argument the child inherits the environment of this process, including the
    // XDG variables set in initTestCase. A non-empty env replaces that environment as a whole.
    if (!env.isEmpty())
        p.setProcessEnvironment(env);
    p.start(program, args);
    // waitForFinished also returns false when the program could not be started, so a caller that
    // compares the exit code with 0 fails in that case too.
    if (!p.waitForFinished(timeout_ms) || p.exitStatus() != QProcess::NormalExit)
        return {-1, p.readAll()};
    return {p.exitCode(), p.readAll()};
}

// Begins with the same ~^~^~^~ marker as a line of notes and differs in what follows, so it also
// tests that the two types are told apart by content. The CRLF is part of the data, as one test
// compares the stored file byte for byte.
const QByteArray task_line = "~^~^~^~pay rent~-~-~-~20200315,,,0,0,0,0,0,0,10,,,,,,\r\n";

} // namespace

// Qt Test calls this before the other slots and runs none of the tests if a check here fails, so a
// broken install is reported once, with the output of the install step.
void TestInstall::initTestCase() {
    QVERIFY(tmp.isValid());
    prefix = QDir(tmp.filePath(QStringLiteral("prefix")));
    // The file types are looked up in the prefix and the system, never in
    // the user's own definitions.
    qputenv("XDG_DATA_HOME", QFile::encodeName(tmp.filePath(QStringLiteral("data-home"))));
    // The share folder of the prefix stands first because earlier entries of XDG_DATA_DIRS take
    // precedence over later ones.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(prefix.filePath(QStringLiteral("share")) +
                                               QStringLiteral(":/usr/local/share:/usr/share")));
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(HALVEDON_CMAKE),
                  {QStringLiteral("--install"), QStringLiteral(HALVEDON_BUILD_DIR),
                   QStringLiteral("--prefix"), prefix.path()});
    QVERIFY(install.waitForFinished(120000));
    QVERIFY2(install.exitCode() == 0, install.readAll().constData());
}

// Asks halvedon_icon() itself and reads nothing from the prefix.
void TestInstall::window_icon_has_every_size() {
    const QIcon icon = halvedon_icon();
    QVERIFY(!icon.isNull());
    for (int size : icon_sizes) {
        // QIcon does not scale a bitmap up: if the largest image were 128 pixels wide, a request
        // for 256 would come back as 128 x 128 and fail the size check.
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
    // Byte for byte the page of the build tree, so the install step may copy it but not rework it.
    QCOMPARE(read_bytes(page),
             read_bytes(QStringLiteral(HALVEDON_BUILD_DIR "/src/halvedon_help.html")));
    // The version the project states, as the window title shows it.
    QVERIFY(read_bytes(page).contains("<small>Halvedon " HALVEDON_VERSION "</small>"));
    // The installed program, with a data folder that holds no page, finds this one.
    QTemporaryDir data_dir;
    // The data folder is empty, so the lookup has to get from the program's folder, bin, to
    // share/halvedon in the same prefix. Both sides are absolute paths, which lets them be
    // compared as text.
    QCOMPARE(help_page_path(data_dir.path() + u'/', program.absolutePath()),
             QFileInfo(page).absoluteFilePath());
}

void TestInstall::icons_installed_at_their_sizes() {
    for (int size : icon_sizes) {
        // arg() fills both places of %1, so 48 gives hicolor/48x48/apps/halvedon.png.
        const QString path =
            installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/halvedon.png").arg(size));
        // A missing or unreadable file loads as a null image of size 0 x 0, so this one comparison
        // covers presence, format and size.
        QCOMPARE(QImage(path).size(), QSize(size, size));
    }
    // The scalable icon has no fixed pixel size to compare, so only its opening tag is looked for.
    const QByteArray svg =
        read_bytes(installed(QStringLiteral("share/icons/hicolor/scalable/apps/halvedon.svg")));
    QVERIFY(svg.contains("<svg"));
}

void TestInstall::desktop_entry_names_installed_files() {
    QSettings entry(installed(QStringLiteral("share/applications/halvedon.desktop")),
                    QSettings::IniFormat);
    // The reads below are relative to this group, so an Exec or Name that belongs to one of the
    // actions is not picked up by mistake.
    entry.beginGroup(QStringLiteral("Desktop Entry"));
    QCOMPARE(entry.value(QStringLiteral("Type")).toString(), QStringLiteral("Application"));
    const QString exec = entry.value(QStringLiteral("Exec")).toString();
    // Exec is cut at its first space: "halvedon %f" gives the program name "halvedon", looked up
    // in bin, and the rest "%f", compared below.
    QVERIFY(QFileInfo(installed(QStringLiteral("bin/") + exec.section(u' ', 0, 0))).isExecutable());
    // A double-click on a notes or tasks file starts the program with it.
    QCOMPARE(exec.section(u' ', 1), QStringLiteral("%f"));
    // Matched in the raw bytes with a newline on both sides: the key must start its line, and the
    // list must be exactly these two types in this order, with the closing semicolon.
    QVERIFY(
        read_bytes(installed(QStringLiteral("share/applications/halvedon.desktop")))
            .contains("\nMimeType=application/x-halvedon-notes;application/x-halvedon-tasks;\n"));
    // Icon holds a theme name without folder or suffix, so both are added here before the file is
    // looked up.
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
    // Any output counts as a failure, even with exit code 0, because the validator can print
    // warnings and hints and still succeed.
    QVERIFY2(validate.exitCode() == 0 && said.trimmed().isEmpty(), said.constData());
}

namespace {

// A desktop entry's groups, each a map of its keys (with their [locale]) to values.
using DesktopEntry = QMap<QString, QMap<QString, QString>>;

// Reads line by line: a header such as "[Desktop Entry]" sets the group for the keys after it, and
// "Name[de]=Halvedon" is stored there under the key "Name[de]". The cut is at the first equals
// sign, so a value may contain more of them. Comments and lines without a key are dropped, nothing
// is trimmed, and the last of two equal keys wins.
DesktopEntry read_desktop_entry(const QString& path) {
    DesktopEntry entry;
    QString group;
    for (const QString& line : QString::fromUtf8(read_bytes(path)).split(u'\n')) {
        if (line.startsWith(u'[') && line.endsWith(u']'))
            group = line.mid(1, line.size() - 2);
        else if (const qsizetype eq = line.indexOf(u'='); eq > 0 && !line.startsWith(u'#'))
            entry[group][line.left(eq)] = line.mid(eq + 1);
    }
    return entry;
}

// Turns "Actions=a;b;" into "Desktop Action a" and "Desktop Action b". The list may end in a
// semicolon, which would otherwise add an empty id. An entry without Actions gives an empty list.
QStringList action_groups(const DesktopEntry& entry) {
    QStringList groups;
    for (const QString& id :
         entry.value("Desktop Entry").value("Actions").split(u';', Qt::SkipEmptyParts))
        groups << "Desktop Action " + id;
    return groups;
}

} // namespace

// The codes are written as they stand in the brackets of the keys, as in "Comment[de]".
void TestInstall::desktop_entry_speaks_the_languages_data() {
    QTest::addColumn<QString>("language");
    QTest::addRow("German") << "de";
    QTest::addRow("Russian") << "ru";
}

// A launcher in German or Russian shows the entry's description, its kind
// and every action in that language; the name stays the program's own.
void TestInstall::desktop_entry_speaks_the_languages() {
    QFETCH(QString, language);
    const DesktopEntry entry =
        read_desktop_entry(installed(QStringLiteral("share/applications/halvedon.desktop")));
    // A text that is the same as the English one counts as untranslated. The check macros return
    // from this lambda only: the test is marked as failed but goes on, so one run can report
    // several missing keys.
    const auto translated = [&](const QString& group, const QString& key) {
        const QString english = entry.value(group).value(key);
        const QString local = entry.value(group).value(key + '[' + language + ']');
        QVERIFY2(!english.isEmpty(), qPrintable(group + ": " + key));
        QVERIFY2(!local.isEmpty() && local != english,
                 qPrintable(group + ": " + key + '[' + language + ']'));
    };
    translated("Desktop Entry", "GenericName");
    translated("Desktop Entry", "Comment");
    translated("Desktop Entry", "Keywords");
    // The key has to be present: a missing one reads as an empty string and fails, although a
    // launcher would fall back to the plain Name.
    QCOMPARE(entry.value("Desktop Entry").value("Name[" + language + ']'), QString("Halvedon"));
    // Without any action the loop below would check nothing and pass.
    QVERIFY(!action_groups(entry).isEmpty());
    for (const QString& action : action_groups(entry))
        translated(action, "Name");
}

// Each action starts the program with an option it knows.
void TestInstall::desktop_actions_run_known_options() {
    const DesktopEntry entry =
        read_desktop_entry(installed(QStringLiteral("share/applications/halvedon.desktop")));
    const QString program = installed(QStringLiteral("bin/halvedon"));
    const QString help = QString::fromUtf8(run(program, {"--help"}).said);
    QStringList options;
    for (const QString& action : action_groups(entry)) {
        const QStringList exec = entry.value(action).value("Exec").split(u' ');
        QCOMPARE(exec.value(0), QStringLiteral("halvedon"));
        // The size is checked first because exec[1] is read right after it. The two spaces match
        // the indent of the option list in the help text, so an option mentioned within a sentence
        // does not count.
        QVERIFY2(exec.size() == 2 && help.contains("  " + exec[1]), qPrintable(exec.join(u' ')));
        options << exec[1];
    }
    // Compares order as well as content, so moving an action within the Actions list of the entry
    // means changing this list too.
    QCOMPARE(options, (QStringList{"--new-note", "--search-window"}));
}

void TestInstall::file_types_speak_the_languages_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("tasks");
    QTest::addRow("German") << "de_DE"
                            << "Halvedon-Notizen"
                            << "Halvedon-Aufgaben";
    QTest::addRow("Russian") << "ru_RU"
                             << "Заметки Halvedon"
                             << "Задачи Halvedon";
    QTest::addRow("English") << "en_US"
                             << "Halvedon notes"
                             << "Halvedon tasks";
}

// The file manager names the two file types in the desktop's language.
void TestInstall::file_types_speak_the_languages() {
    QFETCH(QString, locale);
    const std::optional<QByteArray> not_updated = update_file_types();
    if (!not_updated)
        QSKIP("update-mime-database is not installed (Debian package shared-mime-info)");
    QVERIFY2(not_updated->isEmpty(), not_updated->constData());
    // A default-constructed QLocale is a copy of the current default, so this keeps the value to
    // go back to.
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    const QMimeDatabase types;
    // comment() chooses its language when it is called, so both calls have to stay between the two
    // setDefault calls.
    const QString notes = types.mimeTypeForName("application/x-halvedon-notes").comment();
    const QString tasks = types.mimeTypeForName("application/x-halvedon-tasks").comment();
    // Restored before the first comparison: a failing QTEST returns at once and would leave the
    // changed locale to the tests after it.
    QLocale::setDefault(before);
    // QTEST compares with the column of that name in the current data row, which is why these two
    // columns are not fetched above.
    QTEST(notes, "notes");
    QTEST(tasks, "tasks");
}

// The manual page is made from --help: every option and every exit code the
// program lists is on it, in roff (a hyphen there is "\\-").
void TestInstall::manual_page_tells_what_help_tells() {
    const QString page = installed(QStringLiteral("share/man/man1/halvedon.1.gz"));
    QVERIFY(QFileInfo(page).isFile());
    // With -c gzip writes the text to its output and leaves the installed page as it is.
    const Ran unpacked = run(QStringLiteral("gzip"), {"-dc", page});
    QCOMPARE(unpacked.exit_code, 0);
    const QString man = QString::fromUtf8(unpacked.said);
    const QString help =
        QString::fromUtf8(run(installed(QStringLiteral("bin/halvedon")), {"--help"}).said);
    QVERIFY(man.startsWith(".TH HALVEDON 1 "));
    QVERIFY2(man.contains(".SH NAME\nhalvedon \\- "), qPrintable(man));
    QVERIFY2(man.contains(".SH \"EXIT STATUS\""), qPrintable(man));
    // Takes the first option of each help line that is indented by exactly two spaces: "
    // --add-note" gives "--add-note". MultilineOption lets ^ match at every line and not just at
    // the start of the text.
    static const QRegularExpression option(QStringLiteral("^  (--?[a-z][-a-z]*)"),
                                           QRegularExpression::MultilineOption);
    // An exit code needs two spaces before and after it, so numbers in running text are not taken.
    static const QRegularExpression exit_code(QStringLiteral("^  ([0-9]+)  "),
                                              QRegularExpression::MultilineOption);
    QStringList listed;
    for (auto it = option.globalMatch(help); it.hasNext();) {
        const QString name = it.next().captured(1);
        listed << name;
        // Works on a copy, as replace() changes the string in place and the plain name is still
        // needed for the message. "--add-note" becomes "\fB\-\-add\-note", bold as in the page.
        QVERIFY2(man.contains("\\fB" + QString(name).replace(u'-', QStringLiteral("\\-"))),
                 qPrintable(name));
    }
    for (auto it = exit_code.globalMatch(help); it.hasNext();) {
        const QString code = it.next().captured(1);
        listed << code;
        // The newline after the code closes the match, so a 6 is not found in an entry for 60.
        QVERIFY2(man.contains(".TP\n.B " + code + '\n'), qPrintable(code));
    }
    // Guards the two loops: if the layout of the help text changed, the patterns would match
    // nothing and the loops would pass without a check. The known names and the code 6 must have
    // been seen.
    QVERIFY2(listed.contains("--add-note") && listed.contains("--search-window") &&
                 listed.contains("--new-note") && listed.contains("6"),
             qPrintable(help));
}

void TestInstall::installed_program_starts() {
    // The data folder does not exist yet, so the program has to create it.
    const QString data_dir = tmp.filePath(QStringLiteral("data"));
    const QString shot = tmp.filePath(QStringLiteral("shot.png"));
    QProcess program;
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(installed(QStringLiteral("bin/halvedon")),
                  {QStringLiteral("--data-dir"), data_dir, QStringLiteral("--screenshot"), shot});
    // With --screenshot the program has to end by itself; if it kept its window open, this wait
    // would run out after a minute.
    QVERIFY(program.waitForFinished(60000));
    QVERIFY2(program.exitCode() == 0, program.readAll().constData());
    // A picture that is missing or cannot be read has width 0 and fails here as well.
    QVERIFY(QImage(shot).width() > 400);
    // Everything it keeps went to the data folder, nothing beside the program.
    QVERIFY(QFileInfo(data_dir + QStringLiteral("/Backup")).isDir());
    QCOMPARE(
        QDir(installed(QStringLiteral("bin"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
        QStringList{QStringLiteral("halvedon")});
}

// The installed file types as update-mime-database makes them known: what
// went wrong, empty when nothing did; nothing without the tool.
std::optional<QByteArray> TestInstall::update_file_types() {
    const QString mime_dir = installed(QStringLiteral("share/mime"));
    // Checked before the tool is looked for, so a missing package file fails the test even on a
    // machine where it would otherwise be skipped.
    if (!QFileInfo(mime_dir + QStringLiteral("/packages/halvedon.xml")).isFile())
        return QByteArray("share/mime/packages/halvedon.xml is not installed");
    // update-mime-database writes mime.cache, so its presence means that an earlier call has done
    // the work. The tool then runs once for the prefix and not again for each data row.
    if (QFileInfo::exists(mime_dir + QStringLiteral("/mime.cache")))
        return QByteArray();
    const QString update = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (update.isEmpty())
        return std::nullopt;
    const Ran updated = run(update, {mime_dir});
    return updated.exit_code == 0 ? QByteArray() : updated.said;
}

// The rows found by name have content without the marker, and the rows found by content have names
// without a suffix, so each shows that one way is enough alone. The last row shows that ordinary
// text is not claimed.
void TestInstall::file_types_known_to_the_desktop_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("type");
    QTest::addRow("notes by name") << "a.hvdn" << QByteArray("x\r\n") << "x-halvedon-notes";
    QTest::addRow("tasks by name") << "a.hvdt" << QByteArray("x\r\n") << "x-halvedon-tasks";
    QTest::addRow("notes by content")
        << "notes" << QByteArray("~^~^~^~keyword1 keyword2\r\n") << "x-halvedon-notes";
    QTest::addRow("tasks by content") << "tasks" << task_line << "x-halvedon-tasks";
    QTest::addRow("a text file stays text")
        << "words" << QByteArray("some words\n") << "text/plain";
}

// Installed as a package of shared-mime-info, the two types are found by
// name and by the header marker, and are text for a text editor.
void TestInstall::file_types_known_to_the_desktop() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, type);
    const std::optional<QByteArray> not_updated = update_file_types();
    if (!not_updated)
        QSKIP("update-mime-database is not installed (Debian package shared-mime-info)");
    QVERIFY2(not_updated->isEmpty(), not_updated->constData());
    const QString path = tmp.filePath(name);
    write_bytes(path, bytes);
    // The default match mode uses both the name and the content of the file, so the file has to be
    // written first.
    const QMimeType found = QMimeDatabase().mimeTypeForFile(path);
    // A short name gets its prefix here, "x-halvedon-notes" becoming
    // "application/x-halvedon-notes", while "text/plain" already has a slash and stays as it is.
    const QString expected = type.contains(u'/') ? type : QStringLiteral("application/") + type;
    QCOMPARE(found.name(), expected);
    // inherits() is also true for the type itself, so the plain text row passes without a special
    // case.
    QVERIFY(found.inherits(QStringLiteral("text/plain")));
}

void TestInstall::metainfo_validates() {
    const QString file =
        installed(QStringLiteral("share/metainfo/org.example.halvedon.metainfo.xml"));
    const QByteArray xml = read_bytes(file);
    // Ties the metainfo to the project version: raising the version without adding a release entry
    // fails here. These byte checks stand before the lookup of the validator, so they run where
    // appstreamcli is missing too.
    QVERIFY(xml.contains("<release version=\"" HALVEDON_VERSION "\""));
    QVERIFY(xml.contains("<launchable type=\"desktop-id\">halvedon.desktop</launchable>"));
    QVERIFY(xml.contains("<screenshot type=\"default\">"));
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
    if (validator.isEmpty())
        QSKIP("appstreamcli is not installed (Debian package appstream)");
    // --no-net keeps the validator from checking web addresses, so the result does not depend on a
    // connection.
    const Ran validated = run(validator, {"validate", "--no-net", "--pedantic", file});
    QVERIFY2(validated.exit_code == 0, validated.said.constData());
    // Output marked as a warning or an error fails the test even when the exit code is 0.
    QVERIFY2(!validated.said.contains("W:") && !validated.said.contains("E:"),
             validated.said.constData());
}

// The installed program without --data-dir: settings where the desktop keeps
// settings, with those of an earlier version moved there; databases and
// backups in the data folder.
void TestInstall::installed_settings_go_to_config_folder() {
    QTemporaryDir home;
    const QString data = home.filePath("data/halvedon/");
    const QString config = home.filePath("config/halvedon/");
    // Only the data folder is made; the program has to create the config folder before it can move
    // the settings there.
    QDir().mkpath(data);
    write_bytes(data + "hvd.ini", "[Misc]\r\ntask_mode=1\r\n; kept\r\n");
    write_bytes(data + "tasks.hvdt", task_line);
    // Starts from the full environment because run() replaces the child's environment as a whole;
    // with the three values below alone, the program would lack PATH and the display settings.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    const Ran ran = run(installed(QStringLiteral("bin/halvedon")),
                        {"--screenshot", home.filePath("shot.png")}, env, 60000);
    QVERIFY2(ran.exit_code == 0, ran.said.constData());
    QVERIFY(!QFileInfo::exists(data + "hvd.ini"));
    const QByteArray settings = read_bytes(config + "hvd.ini");
    // Only the start is compared, so the program may append settings of its own, but the moved
    // lines have to stay whole and first, the comment line included.
    QVERIFY2(settings.startsWith("[Misc]\r\ntask_mode=1\r\n; kept\r\n"), settings.constData());
    QCOMPARE(read_bytes(data + "tasks.hvdt"), task_line);
    QVERIFY(QFileInfo(data + "Backup").isDir());
    QVERIFY(!QFileInfo::exists(config + "Backup"));
}

// Gives the path of the package, or an empty string when dpkg-deb is missing, packing fails or the
// result is not exactly one file. It returns a value, so it cannot use QVERIFY, and its callers
// check for the empty string.
QString TestInstall::debian_package() {
    if (!deb_.isEmpty())
        return deb_;
    if (QStandardPaths::findExecutable(QStringLiteral("dpkg-deb")).isEmpty())
        return {};
    const QString out = tmp.filePath(QStringLiteral("deb"));
    // Packing runs dpkg-shlibdeps and compresses the program: slow on a
    // loaded machine, above all for a sanitizer build.
    const Ran packed = run(
        QStringLiteral(HALVEDON_CPACK),
        {"-G", "DEB", "--config", HALVEDON_BUILD_DIR "/CPackConfig.cmake", "-B", out}, {}, 900000);
    if (packed.exit_code != 0) {
        qWarning("%s", packed.said.constData());
        return {};
    }
    const QStringList debs = QDir(out).entryList({QStringLiteral("*.deb")}, QDir::Files);
    // With several packages in the folder it would be unclear which one to test, so that counts as
    // a failure just like none.
    deb_ = debs.size() == 1 ? QDir(out).filePath(debs.first()) : QString();
    return deb_;
}

// The package carries the version the project states, its copyright and a
// changelog, and the file types and metainfo the desktop reads.
void TestInstall::debian_package_documents_itself() {
    // Looked up here as well, because debian_package() returns the same empty string for a missing
    // tool and for a failed packing, and only the first is a reason to skip.
    if (QStandardPaths::findExecutable(QStringLiteral("dpkg-deb")).isEmpty())
        QSKIP("dpkg-deb is not installed");
    const QString deb = debian_package();
    QVERIFY(!deb.isEmpty());
    QCOMPARE(QFileInfo(deb).fileName(), QStringLiteral("halvedon_" HALVEDON_VERSION "_amd64.deb"));
    const Ran version = run(QStringLiteral("dpkg-deb"), {"-f", deb, "Version"});
    // dpkg-deb ends the field with a newline, which trimmed() removes.
    QCOMPARE(version.said.trimmed(), QByteArray(HALVEDON_VERSION));
    const Ran contents = run(QStringLiteral("dpkg-deb"), {"-c", deb});
    for (const char* file :
         {"./usr/share/doc/halvedon/copyright", "./usr/share/doc/halvedon/changelog.gz",
          "./usr/share/mime/packages/halvedon.xml",
          "./usr/share/metainfo/org.example.halvedon.metainfo.xml",
          "./usr/share/man/man1/halvedon.1.gz"})
        QVERIFY2(contents.said.contains(file), file);
}

void TestInstall::debian_package_lintian_clean() {
    const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
    if (lintian.isEmpty())
        QSKIP("lintian is not installed (Debian package lintian)");
    // Stands before debian_package(), so a sanitizer build does not spend the long packing time on
    // a test that is skipped anyway.
    if (HALVEDON_SANITIZED)
        QSKIP("a sanitizer build is never packaged (and cannot be fortified)");
    const QString deb = debian_package();
    QVERIFY(!deb.isEmpty());
    // Errors and warnings fail, pedantic remarks too; notes are listed in the log.
    const Ran checked =
        run(lintian, {"--pedantic", "--fail-on", "error,warning,pedantic", "--display-info", deb},
            {}, 300000);
    // Logged before the check, so remarks that do not fail the test can be read after a success
    // too.
    qInfo("%s", checked.said.constData());
    QVERIFY2(checked.exit_code == 0, checked.said.constData());
}

// Makes a GUI application object, which the pixmaps of the window icon test need.
QTEST_MAIN(TestInstall)
#include "tst_install.moc"
