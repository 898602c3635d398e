// Database paths from the settings file are file names and nothing else: shell
// syntax in them is never run, and the files written are exactly those names.
#include "app/settings_file.h"
#include "app/startup.h"
#include "store/db_file.h"
#include "store/session.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Takes hostile names through the whole path: written to the settings, read back, opened as
// databases and saved. Then the folder is compared with the list of files that may exist.
class TestNoShell : public QObject {
    Q_OBJECT
  private slots:
    // If a shell ever saw the first pair, its touch and tee commands would create files named
    // pwned1 to pwned5. No name contains a slash, so each stays a single file in the folder.
    void settings_paths_are_file_names_data() {
        QTest::addColumn<QString>("notes_name");
        QTest::addColumn<QString>("tasks_name");
        QTest::newRow("command substitution")
            << QStringLiteral("$(touch pwned1)`touch pwned2`.hvdn")
            << QStringLiteral("x;touch pwned3 && touch pwned4|tee pwned5 &.hvdt");
        QTest::newRow("option-like and quoted")
            << QStringLiteral("-rf --help.hvdn") << QStringLiteral("\"'\\ %s %n *.hvdt");
        QTest::newRow("url-like") << QStringLiteral("mailto:x@y.hvdn")
                                  << QStringLiteral("http:www.example.com.hvdt");
    }

    void settings_paths_are_file_names() {
        QFETCH(QString, notes_name);
        QFETCH(QString, tasks_name);
        QTemporaryDir dir;
        const QString app_dir = dir.path() + u'/';
        {
            // The block ends this writer before the settings are read, so the second SettingsFile
            // has to get the paths from the file.
            SettingsFile ini(app_dir + QStringLiteral("hvd.ini"));
            QVERIFY(ini.write_text(u"Path", u"hvdn_path", app_dir + notes_name));
            QVERIFY(ini.write_text(u"Path", u"hvdt_path", app_dir + tasks_name));
        }
        Session session;
        init_session_paths(session, app_dir);
        const SettingsFile ini(session.ini_path);
        read_session_settings(session, ini);
        QCOMPARE(session.notes.path, app_dir + notes_name);
        QCOMPARE(session.tasks.path, app_dir + tasks_name);
        QVERIFY(load_databases(session, ini).isEmpty());
        prepare_databases(session, QDate(2024, 2, 29));
        QVERIFY(write_db_file(session.notes.path, session.notes.lines()).ok);
        QVERIFY(write_db_file(session.tasks.path, session.tasks.lines()).ok);

        // The lock files of the two databases (writers take turns through them).
        QStringList expected{QStringLiteral("hvd.ini"), notes_name, tasks_name,
                             u'.' + notes_name + QStringLiteral(".lock"),
                             u'.' + tasks_name + QStringLiteral(".lock")};
        // Hidden is needed because the names of the lock files start with a dot.
        QStringList found =
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        // The folder listing has its own order, so both lists are sorted alike before the
        // comparison.
        expected.sort();
        found.sort();
        QCOMPARE(found, expected);
        // The commands use relative names, so their files would appear in the current directory
        // and not in the temporary one.
        QVERIFY(QDir::current().entryList({QStringLiteral("pwned*")}).isEmpty());
        QCOMPARE(load_db_file(app_dir + notes_name, {}).lines, session.notes.lines());
    }
};

QTEST_GUILESS_MAIN(TestNoShell)
#include "tst_no_shell.moc"
