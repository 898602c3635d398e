#include "../common/test_window.h"
#include "app/instance_message.h"
#include "app/quick_capture.h"
#include "app/settings_file.h"
#include "app/settings_keys.h"
#include "ui/sync_controller.h"
#include "widget_by_name.h"

#include <QDir>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <cstdio>

namespace {

const QDate today(2024, 3, 10);

const QStringList three_notes{"~^~^~^~alpha", "a1", "", "~^~^~^~beta", "b1", "",
                              "~^~^~^~gamma", "g1"};

// As sync tools write: a new file renamed over the old one.
void replace_file(const QString& path, const QByteArray& bytes) {
    write_bytes(path + ".part", bytes);
    QCOMPARE(std::rename(qPrintable(path + ".part"), qPrintable(path)), 0);
}

void open(TestWindow& win, const QString& keys) {
    const QList<int> rows = win.rows_of(keys);
    QVERIFY(!rows.isEmpty());
    win.w->open_row(rows[0]);
}

QStringList backups(const TestWindow& win) {
    QStringList listing;
    const QDir dir(win.path("Backup"));
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files, QDir::Name))
        listing << f.fileName() + ':' + QString::number(f.size());
    return listing;
}

// Lets the watcher see a change and wait for the file to be still.
void settle() {
    QTest::qWait(SyncController::disk_settle_ms * 3);
}

} // namespace

class TestLiveReload : public QObject {
    Q_OBJECT
  private slots:
    void changed_file_is_reloaded_in_place_data();
    void changed_file_is_reloaded_in_place();
    void reload_keeps_the_colour_filter();
    void changed_file_is_read_in_the_code_page_the_settings_hold_data();
    void changed_file_is_read_in_the_code_page_the_settings_hold();
    void unsaved_edit_waits_and_its_save_merges();
    void conflict_copy_is_offered_data();
    void conflict_copy_is_offered();
};

void TestLiveReload::changed_file_is_reloaded_in_place_data() {
    QTest::addColumn<bool>("renamed");
    QTest::addRow("renamed over") << true;
    QTest::addRow("written in place") << false;
}

// The list, the rows and the record on show follow the file; the search
// text stays, nothing is written, no backup is made; and the watch goes on
// after the file was replaced.
void TestLiveReload::changed_file_is_reloaded_in_place() {
    QFETCH(bool, renamed);
    TestWindow win(three_notes, {}, Mode::Notes, today);
    widget<QLineEdit>(*win.w, "search_edit")->setText("b");
    open(win, "beta");
    QTRY_COMPARE(backups(win).size(), 2); // the start's daily and ten-day backups
    const QStringList backups_before = backups(win);
    const QString path = win.w.session().notes.path;
    for (const char* round : {"one", "two"}) {
        const QByteArray theirs =
            crlf({"~^~^~^~alpha", "a1", "~^~^~^~beta", "b " + QString::fromLatin1(round),
                  "~^~^~^~delta b " + QString::fromLatin1(round)});
        renamed ? replace_file(path, theirs) : write_bytes(path, theirs);
        // The list may have gained the empty line an add follows.
        QTRY_VERIFY(crlf(win.w.session().notes.lines()).startsWith(theirs));
        QCOMPARE(widget<QLineEdit>(*win.w, "search_edit")->text(), QStringLiteral("b"));
        QCOMPARE(widget<QLineEdit>(*win.w, "keywords_edit")->text(), QStringLiteral("beta"));
        QCOMPARE(widget<QTextEdit>(*win.w, "body_edit")->toPlainText(),
                 "b " + QString::fromLatin1(round));
        QCOMPARE(win.rows_of("delta b " + QString::fromLatin1(round)).size(), 1);
        QVERIFY(!win.modified());
        settle();
        QCOMPARE(win.notes(), theirs);
    }
    QCOMPARE(backups(win), backups_before);
    QVERIFY(win.dialogs.shown.isEmpty());
}

void TestLiveReload::reload_keeps_the_colour_filter() {
    const QString red = "~^~^~^~pay rent~-~-~-~20240311,,,10,2,1,1,0,2,1,,,,,,";
    const QString white = "~^~^~^~plant trees~-~-~-~20240610,,,10,2,1,1,0,2,92,,,,,,";
    TestWindow win({}, {red, "r", white, "w"}, Mode::Tasks, today);
    widget<QToolButton>(*win.w, "red_filter_button")->click();
    QCOMPARE(win.row_keys(), QStringList{"pay rent"});
    const QByteArray theirs = crlf({red, "r", white, "w", "~^~^~^~water trees" + red.mid(15), ""});
    replace_file(win.w.session().tasks.path, theirs);
    QTRY_VERIFY(win.w.session().tasks.lines().contains("~^~^~^~water trees" + red.mid(15)) ||
                win.rows_of("water trees").size() == 1);
    QCOMPARE(win.w.session().color_filter, ColourFilter::Red);
    QVERIFY(widget<QToolButton>(*win.w, "red_filter_button")->isChecked());
    QStringList rows = win.row_keys();
    rows.sort();
    QCOMPARE(rows.join("|"), QStringList({"pay rent", "water trees"}).join("|"));
}

void TestLiveReload::changed_file_is_read_in_the_code_page_the_settings_hold_data() {
    QTest::addColumn<bool>("by_capture");
    QTest::addRow("reloaded when the file is still") << false;
    QTest::addRow("merged by a capture adding a note") << true;
}

// The code page as the settings the window holds name it, though the
// settings file on disk still names another.
void TestLiveReload::changed_file_is_read_in_the_code_page_the_settings_hold() {
    QFETCH(bool, by_capture);
    TestWindow win(three_notes, {}, Mode::Notes, today);
    QTRY_COMPARE(backups(win).size(), 2); // the backups' note in the settings file is written
    QVERIFY(write_setting(win.w->settings(), settings_keys::codepage, "windows-1252"));
    write_bytes(win.ini(), "[Misc]\r\ncodepage=windows-1251\r\n");
    // Another program adds a record in the old code page.
    replace_file(win.w.session().notes.path,
                 crlf(three_notes) + "\r\n~^~^~^~caf\xE9\r\nna\xEFve\r\n");
    if (by_capture)
        QCOMPARE(win.w->answer_instance_request({instance_command::add_note, "new one", "new body"})
                     .exit_code,
                 capture_exit::done);
    QTRY_VERIFY(win.w.session().notes.lines().contains(QString::fromUtf8("~^~^~^~caf\u00E9")));
    QVERIFY(win.w.session().notes.lines().contains(QString::fromUtf8("na\u00EFve")));
    QCOMPARE(win.w.session().notes.lines().contains("~^~^~^~new one"), by_capture);
    QCOMPARE(win.stored("Misc", "codepage"), QStringLiteral("windows-1251"));
}

// An edit not yet saved is not thrown away by a reload; its save merges the
// other program's change instead of asking.
void TestLiveReload::unsaved_edit_waits_and_its_save_merges() {
    TestWindow win(three_notes, {}, Mode::Notes, today);
    open(win, "beta");
    widget<QTextEdit>(*win.w, "body_edit")->setPlainText("b mine");
    const LineStore before = win.w.session().notes.lines();
    replace_file(win.w.session().notes.path, crlf({"~^~^~^~alpha", "a1", "", "~^~^~^~beta", "b1",
                                                   "", "~^~^~^~gamma", "g theirs"}));
    settle();
    QCOMPARE(win.w.session().notes.lines(), before);
    QCOMPARE(widget<QTextEdit>(*win.w, "body_edit")->toPlainText(), QStringLiteral("b mine"));
    widget<QToolButton>(*win.w, "save_button")->click();
    QVERIFY2(win.dialogs.shown.isEmpty(), qPrintable(win.dialogs.shown.join('|')));
    QVERIFY2(win.notes().contains("~^~^~^~beta\r\nb mine"), win.notes().constData());
    QVERIFY2(win.notes().contains("~^~^~^~gamma\r\ng theirs"), win.notes().constData());
    QCOMPARE(widget<QLineEdit>(*win.w, "keywords_edit")->text(), QStringLiteral("beta"));
    QVERIFY(win.w->statusBar()->currentMessage().contains("1 record from the other copy"));
}

void TestLiveReload::conflict_copy_is_offered_data() {
    QTest::addColumn<bool>("at_start");
    QTest::addColumn<bool>("yes");
    QTest::addRow("at start, yes") << true << true;
    QTest::addRow("while running, yes") << false << true;
    QTest::addRow("while running, no") << false << false;
}

// Every record of both stays (an empty base), the copy goes to Backup/ only
// with the user's word, and a copy declined is not offered again.
void TestLiveReload::conflict_copy_is_offered() {
    QFETCH(bool, at_start);
    QFETCH(bool, yes);
    const QString name = "notes.sync-conflict-20261217-101010-ABC.hvdn";
    const QByteArray copy = crlf({"~^~^~^~alpha", "a other", "~^~^~^~zeta", "z"});
    TestWindow win(three_notes, {}, Mode::Notes, today);
    win.dialogs.answers = {yes ? Dialogs::Answer::Yes : Dialogs::Answer::No};
    if (at_start) {
        win.w.reset();
        write_bytes(win.path(name), copy);
        win.w = start_form(win.dir.path(), win.dialogs, today, QSize(1280, 1024), &win.desktop);
    }
    if (!at_start)
        write_bytes(win.path(name), copy);
    QTRY_COMPARE(win.dialogs.shown.size(), 1);
    QVERIFY(win.dialogs.shown[0].contains(name));
    settle();
    QCOMPARE(QFile::exists(win.path(name)), !yes);
    QCOMPARE(QFile::exists(win.path("Backup/" + name)), yes);
    QCOMPARE(win.notes().contains("~^~^~^~zeta"), yes);
    QCOMPARE(win.notes().contains("~^~^~^~alpha+\r\na other"), yes);
    QVERIFY(win.notes().contains("~^~^~^~gamma\r\ng1"));
    QCOMPARE(win.rows_of("zeta").size(), yes ? 1 : 0);
    write_bytes(win.path("other.txt"), "a change in the folder");
    settle();
    QCOMPARE(win.dialogs.shown.size(), 1);
}

QTEST_MAIN(TestLiveReload)
#include "tst_live_reload.moc"
