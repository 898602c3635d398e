#include "../common/scoped_mount.h"
#include "../common/test_files.h"
#include "app/settings_file.h"
#include "app/settings_keys.h"
#include "app/startup.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A hand-kept file: comments, blank lines, CR LF, keys the program never uses.
const QByteArray kept_file = "; my settings\r\n"
                             "[path]\r\n"
                             "hvdn_path = /home/u/notes.hvdn\r\n"
                             "other=1\r\n"
                             "\r\n"
                             "[Position]\r\n"
                             "left=30\r\n"
                             "TOP=40\r\n";

} // namespace

class TestSettingsFile : public QObject {
    Q_OBJECT
  private slots:
    void read_text_data();
    void read_text();
    void read_int_data();
    void read_int();
    void write_keeps_other_lines_data();
    void write_keeps_other_lines();
    void every_write_reaches_the_file();
    void failed_write_is_reported();
    void unreadable_file_is_never_written();
    void legacy_code_page_file();
    void byte_order_mark_keeps_the_first_section();
    void autosave_flag_round_trips_data();
    void autosave_flag_round_trips();
    void binary_garbage_and_long_values();
    void defaults_from_the_key_table();
    void geometry_defaults_data();
    void geometry_defaults();
};

void TestSettingsFile::read_text_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::addRow("lower-case section read as Path") << kept_file << "Path"
                                                     << "hvdn_path"
                                                     << "/home/u/notes.hvdn";
    QTest::addRow("key without case") << kept_file << "POSITION"
                                      << "top"
                                      << "40";
    QTest::addRow("key of another section") << kept_file << "Path"
                                            << "left"
                                            << "dflt";
    QTest::addRow("missing section") << kept_file << "Misc"
                                     << "daybak"
                                     << "dflt";
    QTest::addRow("first of two") << QByteArray("[a]\nk=1\nk=2\n[A]\nk=3\n") << "a"
                                  << "k"
                                  << "1";
    QTest::addRow("value may hold =") << QByteArray("[a]\nk=x=y\n") << "a"
                                      << "k"
                                      << "x=y";
    QTest::addRow("empty value") << QByteArray("[a]\nk=\n") << "a"
                                 << "k"
                                 << "";
    QTest::addRow("comment is no key") << QByteArray("[a]\n;k=1\n") << "a"
                                       << "k"
                                       << "dflt";
    QTest::addRow("lone CR and LF lines") << QByteArray("[a]\rj=1\nk=2") << "a"
                                          << "k"
                                          << "2";
    QTest::addRow("utf-8 value") << QString("[Misc]\nfiltern=ключ 日本\n").toUtf8() << "misc"
                                 << "FILTERN" << QString::fromUtf8("ключ 日本");
    QTest::addRow("empty file") << QByteArray() << "a"
                                << "k"
                                << "dflt";
}

void TestSettingsFile::read_text() {
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath("hvd.ini");
    write_bytes(path, content);
    QCOMPARE(SettingsFile(path).read_text(section, key, "dflt"), expected);
}

void TestSettingsFile::read_int_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("expected");
    QTest::addRow("plain") << "12" << 12;
    QTest::addRow("system colour") << "-2147483633" << -2147483633;
    QTest::addRow("int min") << "-2147483648" << int(-2147483647 - 1);
    QTest::addRow("blanks around") << "  7 " << 7;
    QTest::addRow("plus sign") << "+5" << 5;
    QTest::addRow("trailing letters") << "12abc" << -1;
    QTest::addRow("not a number") << "abc" << -1;
    QTest::addRow("empty") << "" << -1;
    QTest::addRow("fraction") << "1.5" << -1;
    QTest::addRow("group separator") << "1,000" << -1;
    QTest::addRow("hex") << "0x10" << -1;
    QTest::addRow("beyond int") << "2147483648" << -1;
    QTest::addRow("beyond 64 bits") << "99999999999999999999999" << -1;
}

void TestSettingsFile::read_int() {
    QFETCH(QString, value);
    QFETCH(int, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath("hvd.ini");
    write_bytes(path, ("[Search]\nColor=" + value + "\n").toUtf8());
    QCOMPARE(SettingsFile(path).read_int(u"Search", u"Color", -1), expected);
}

void TestSettingsFile::write_keeps_other_lines_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("expected");
    QTest::addRow("existing key, other case")
        << kept_file << "Path"
        << "HVDN_PATH"
        << QByteArray(kept_file).replace("hvdn_path = /home/u/notes.hvdn", "hvdn_path =v");
    QTest::addRow("new key before the blank line")
        << kept_file << "PATH"
        << "hvdt_path"
        << QByteArray(kept_file).replace("other=1\r\n", "other=1\r\nhvdt_path=v\r\n");
    QTest::addRow("new key in the last section")
        << kept_file << "position"
        << "height" << QByteArray(kept_file + "height=v\r\n");
    QTest::addRow("new section at the end")
        << kept_file << "Misc"
        << "daybak" << QByteArray(kept_file + "[Misc]\r\ndaybak=v\r\n");
    QTest::addRow("no file yet") << QByteArray() << "Misc"
                                 << "daybak" << QByteArray("[Misc]\ndaybak=v\n");
    QTest::addRow("last line without a break") << QByteArray("[a]\nk=1") << "a"
                                               << "j" << QByteArray("[a]\nk=1\nj=v\n");
}

void TestSettingsFile::write_keeps_other_lines() {
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QByteArray, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath("hvd.ini");
    if (!content.isEmpty())
        write_bytes(path, content);
    SettingsFile settings(path);
    QVERIFY(settings.write_text(section, key, "v"));
    QCOMPARE(read_bytes(path), expected);
}

void TestSettingsFile::every_write_reaches_the_file() {
    QTemporaryDir dir;
    const QString path = dir.filePath("hvd.ini");
    SettingsFile settings(path);
    QVERIFY(settings.write_int(u"Editor", u"BGColor", -2147483643));
    QVERIFY(settings.write_text(u"Misc", u"daybak", "05"));
    QVERIFY(settings.write_int(u"editor", u"bgcolor", 255));
    const SettingsFile again(path);
    QCOMPARE(again.read_int(u"Editor", u"BGColor", 0), 255);
    QCOMPARE(again.read_text(u"Misc", u"daybak", ""), QString("05"));
    QCOMPARE(read_bytes(path), QByteArray("[Editor]\nBGColor=255\n[Misc]\ndaybak=05\n"));
}

void TestSettingsFile::failed_write_is_reported() {
    QTemporaryDir dir;
    SettingsFile lost(dir.filePath("no/such/folder/hvd.ini"));
    QVERIFY(!lost.write_int(u"Misc", u"autosave", 1));
    QCOMPARE(lost.read_int(u"Misc", u"autosave", 0), 1);

    const QString path = dir.filePath("hvd.ini");
    write_bytes(path, "[Misc]\nfiltern=a\n");
    SettingsFile settings(path);
    QVERIFY(!settings.write_text(u"Misc", u"filtern", "two\nlines"));
    QCOMPARE(read_bytes(path), QByteArray("[Misc]\nfiltern=a\n"));
    QCOMPARE(settings.read_text(u"Misc", u"filtern", ""), QString("a"));
}

void TestSettingsFile::unreadable_file_is_never_written() {
    QTemporaryDir dir;
    const QString path = dir.filePath("hvd.ini");
    write_bytes(path, "[Misc]\nautosave=1\n");
    QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    {
        // Root reads it anyway unless its override is lowered.
        const ScopedPermissionChecks checked;
        if (!checked.available())
            QSKIP(qPrintable(checked.reason()));
        QFile probe(path);
        QVERIFY(!probe.open(QIODevice::ReadOnly));
        SettingsFile settings(path);
        QCOMPARE(settings.read_int(u"Misc", u"autosave", 0), 0);
        QVERIFY(!settings.write_int(u"Misc", u"task_mode", 1));
    }
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QCOMPARE(read_bytes(path), QByteArray("[Misc]\nautosave=1\n"));
}

void TestSettingsFile::legacy_code_page_file() {
    QTemporaryDir dir;
    const QString path = dir.filePath("hvd.ini");
    const QByteArray cp1251 = "[Search]\r\nFontName=\xc0\xf0\xe8\xe0\xeb\r\n"; // "Ариал"
    write_bytes(path, cp1251);
    SettingsFile settings(path);
    QCOMPARE(settings.read_text(u"Search", u"FontName", ""), QString::fromUtf8("Ариал"));
    QVERIFY(settings.write_int(u"Search", u"Size", 9));
    QCOMPARE(read_bytes(path), cp1251 + "Size=9\r\n");
    // A character the code page lacks turns the file into UTF-8, losing nothing.
    QVERIFY(settings.write_text(u"Misc", u"filtern", QString::fromUtf8("日本")));
    const SettingsFile again(path);
    QCOMPARE(again.read_text(u"Search", u"FontName", ""), QString::fromUtf8("Ариал"));
    QCOMPARE(again.read_text(u"Misc", u"filtern", ""), QString::fromUtf8("日本"));
}

// An editor that saves with a byte-order mark put it before the first
// section's name; the section was lost and a second [Path] appended at close.
void TestSettingsFile::byte_order_mark_keeps_the_first_section() {
    QTemporaryDir dir;
    const QString path = dir.filePath("hvd.ini");
    const QByteArray bom = "\xEF\xBB\xBF";
    write_bytes(path, bom + "[Path]\r\nhvdn_path=/home/u/n.hvdn\r\n[Misc]\r\ntask_mode=1\r\n");
    Session session;
    init_session_paths(session, dir.path() + '/');
    {
        SettingsFile settings(path);
        read_session_settings(session, settings);
        QCOMPARE(session.notes.path, QString("/home/u/n.hvdn"));
        QCOMPARE(session.mode, Mode::Tasks);
        QVERIFY(settings.write_text(u"path", u"hvdn_path", "/home/u/other.hvdn"));
        QVERIFY(settings.write_text(u"Path", u"hvdt_path", "/home/u/t.hvdt"));
    }
    QCOMPARE(read_bytes(path), bom + "[Path]\r\nhvdn_path=/home/u/other.hvdn\r\n"
                                     "hvdt_path=/home/u/t.hvdt\r\n[Misc]\r\ntask_mode=1\r\n");
    // A mark alone, and one before a first line that is no section, stay too.
    write_bytes(path, bom);
    QVERIFY(SettingsFile(path).write_int(u"Misc", u"autosave", 1));
    QCOMPARE(read_bytes(path), bom + "\n[Misc]\nautosave=1\n");
    write_bytes(path, bom + "; mine\n[Misc]\nautosave=0\n");
    QVERIFY(SettingsFile(path).write_int(u"Misc", u"autosave", 1));
    QCOMPARE(read_bytes(path), bom + "; mine\n[Misc]\nautosave=1\n");
}

void TestSettingsFile::autosave_flag_round_trips_data() {
    QTest::addColumn<QByteArray>("stored"); // the line in the file, if any
    QTest::addColumn<bool>("on");
    QTest::addColumn<QByteArray>("written");
    QTest::addRow("on") << QByteArray("autosave=1\r\n") << true << QByteArray("autosave=1\r\n");
    QTest::addRow("off") << QByteArray("autosave=0\r\n") << false << QByteArray("autosave=0\r\n");
    QTest::addRow("missing") << QByteArray() << false << QByteArray("autosave=0\r\n");
    QTest::addRow("another number reads as off")
        << QByteArray("autosave=2\r\n") << false << QByteArray("autosave=0\r\n");
}

// The flag is a yes or no in memory and the digits 0 or 1 in the file.
void TestSettingsFile::autosave_flag_round_trips() {
    QFETCH(QByteArray, stored);
    QFETCH(bool, on);
    QFETCH(QByteArray, written);
    QTemporaryDir dir;
    const QString path = dir.filePath("hvd.ini");
    write_bytes(path, "[Misc]\r\n" + stored + "task_mode=0\r\n");
    Session session;
    init_session_paths(session, dir.path() + '/');
    SettingsFile settings(path);
    read_session_settings(session, settings);
    QCOMPARE(session.autosave, on);
    write_settings_at_close(session, settings, CloseValues{});
    const QByteArray after = read_bytes(path);
    QVERIFY2(after.contains("\r\n" + written), after.constData());
    QCOMPARE(after.count("autosave="), 1);
}

void TestSettingsFile::binary_garbage_and_long_values() {
    QTemporaryDir dir;
    const QString path = dir.filePath("hvd.ini");
    QRandomGenerator rng(7);
    for (int round = 0; round < 30; ++round) {
        QByteArray garbage(int(rng.bounded(1, 4000)), Qt::Uninitialized);
        for (char& b : garbage)
            b = char(rng.bounded(256));
        write_bytes(path, garbage);
        SettingsFile settings(path);
        QCOMPARE(settings.read_int(u"Position", u"left", 10), 10);
        QVERIFY(settings.write_text(u"Misc", u"daybak", "05"));
        QVERIFY(read_bytes(path).startsWith(garbage));
        QCOMPARE(SettingsFile(path).read_text(u"Misc", u"daybak", ""), QString("05"));
    }
    const QString long_value(5000, u'ж');
    SettingsFile settings(path);
    QVERIFY(settings.write_text(u"Misc", u"filtern", long_value));
    QCOMPARE(SettingsFile(path).read_text(u"Misc", u"filtern", ""), long_value);
}

void TestSettingsFile::defaults_from_the_key_table() {
    QTemporaryDir dir;
    const QString path = dir.filePath("hvd.ini");
    write_bytes(path, "[Misc]\ndaybak=07\ndecbak=00\n[Editor]\nColor=-2147483640\n");
    const SettingsFile settings(path);
    using namespace settings_keys;
    QCOMPARE(read_setting(settings, daybak), QString("07"));
    QCOMPARE(read_setting(settings, left), 10);
    QCOMPARE(read_setting(settings, widtht, 933), 933);
    QCOMPARE(read_setting(settings, hvdn_path, default_notes_path("/d/")),
             QString("/d/notes.hvdn"));
    QCOMPARE(read_setting(settings, search_font_name), QString("Ariel"));
    QCOMPARE(read_setting(settings, editor_charset), 204);
    QCOMPARE(read_setting(settings, editor_bg_color), 0xFFFFFF);
    QCOMPARE(read_setting(settings, editor_color), -2147483640);
    QCOMPARE(read_setting(settings, codepage), QString("windows-1251"));
}

void TestSettingsFile::geometry_defaults_data() {
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("H");
    QTest::addColumn<QList<int>>("expected"); // widtht, height, HLinesW, KeysW, Col2W
    QTest::addRow("1920x1080") << 1920 << 1080 << QList<int>{1100, 771, 440, 280, 50};
    QTest::addRow("1024x768") << 1024 << 768 << QList<int>{1024, 658, 360, 200, 50};
    QTest::addRow("1100 wide is small") << 1100 << 999 << QList<int>{1100, 856, 360, 200, 50};
    QTest::addRow("1101 wide is not") << 1101 << 1001 << QList<int>{1100, 715, 440, 280, 50};
    QTest::addRow("exactly 1000 high") << 1280 << 1000 << QList<int>{1100, 857, 440, 280, 50};
}

void TestSettingsFile::geometry_defaults() {
    QFETCH(int, W);
    QFETCH(int, H);
    QFETCH(QList<int>, expected);
    const GeometryDefaults d = ::geometry_defaults(W, H);
    QCOMPARE((QList<int>{d.widtht, d.height, d.HLinesW, d.KeysW, d.Col2W}), expected);
}

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settings_file.moc"
