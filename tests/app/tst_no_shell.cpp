// Database paths from the settings file are file names and nothing else: shell
// syntax in them is never run, and the files written are exactly those names.
#include "app/settings_file.h"
#include "app/startup.h"
#include "store/db_file.h"
#include "store/workspace.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class TestNoShell : public QObject {
    Q_OBJECT
  private slots:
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
            SettingsFile ini(app_dir + QStringLiteral("hvd.ini"));
            QVERIFY(ini.write_text(u"Path", u"hvdn_path", app_dir + notes_name));
            QVERIFY(ini.write_text(u"Path", u"hvdt_path", app_dir + tasks_name));
        }
        Workspace ws;
        init_workspace_paths(ws, app_dir);
        const SettingsFile ini(ws.ini_path);
        read_workspace_settings(ws, ini);
        QCOMPARE(ws.notes.path, app_dir + notes_name);
        QCOMPARE(ws.tasks.path, app_dir + tasks_name);
        QVERIFY(load_databases(ws, ini).isEmpty());
        prepare_databases(ws, QDate(2024, 2, 29));
        QVERIFY(write_db_file(ws.notes.path, ws.notes.lines()).ok);
        QVERIFY(write_db_file(ws.tasks.path, ws.tasks.lines()).ok);

        // The lock files of the two databases (writers take turns through them).
        QStringList expected{QStringLiteral("hvd.ini"), notes_name, tasks_name,
                             u'.' + notes_name + QStringLiteral(".lock"),
                             u'.' + tasks_name + QStringLiteral(".lock")};
        QStringList found =
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        expected.sort();
        found.sort();
        QCOMPARE(found, expected);
        QVERIFY(QDir::current().entryList({QStringLiteral("pwned*")}).isEmpty());
        QCOMPARE(load_db_file(app_dir + notes_name, {}).lines, ws.notes.lines());
    }
};

QTEST_GUILESS_MAIN(TestNoShell)
#include "tst_no_shell.moc"
