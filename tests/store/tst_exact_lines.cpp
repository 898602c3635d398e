// Edits leave the lines they do not touch exactly as the file held them: their
// bytes, their encoding and their line breaks.
#include "../common/result_rows.h"
#include "../common/test_files.h"
#include "app/db_operations.h"
#include "app/settings_file.h"
#include "app/startup.h"
#include "store/header_index.h"
#include "store/record_edit.h"
#include "store/session.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

const QDate today(2024, 3, 10);

// The notes database of a data folder, loaded as at start-up.
struct NotesFile {
    QTemporaryDir dir;
    Session session;

    explicit NotesFile(const QByteArray& bytes) {
        session.notes.path = dir.filePath("notes.hvdn");
        session.tasks.path = dir.filePath("tasks.hvdt");
        write_bytes(session.notes.path, bytes);
        SettingsFile settings(dir.filePath("hvd.ini"));
        load_databases(session, settings);
        prepare_databases(session, today);
        reload_notes(session, {}, {}, false);
    }
    RecordEditInput input(const QString& keys, const QStringList& body) const {
        RecordEditInput in;
        in.keys_field = keys;
        in.editor_lines = body;
        in.today = today;
        return in;
    }
    int row(const QString& keys) const { return rows_of(session.result_rows, keys).value(0, -1); }
    void edit(const QString& what) {
        const RecordEditInput changed = input("second", {"changed body"});
        if (what == "add")
            QVERIFY(add_record(session, input("日本 notes", {"ü ё 日"})).written.ok());
        else if (what == "save")
            QVERIFY(save_record_on_show(session, row("second"), changed).written.ok());
        else
            QVERIFY(delete_record(session, row("second"), {}, today).written.ok());
    }
    QByteArray file() const { return read_bytes(session.notes.path); }
};

} // namespace

class TestExactLines : public QObject {
    Q_OBJECT
  private slots:
    void stray_byte_keeps_other_records_data();
    void stray_byte_keeps_other_records();
    void line_breaks_stay_data();
    void line_breaks_stay();
};

void TestExactLines::stray_byte_keeps_other_records_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray first = "~^~^~^~café\r\nthé au lait\r\n\r\n";
    const QByteArray bad = "~^~^~^~second\r\none stray \xFF byte\r\n\r\n";
    const QByteArray last = "~^~^~^~crème\r\nbrûlée\r\n\r\n";
    QTest::newRow("delete the record with the stray byte") << "delete" << first + last;
    QTest::newRow("add a character the code page lacks")
        << "add" << first + bad + last + "~^~^~^~日本 notes\r\nü ё 日\r\n";
    QTest::newRow("save the record with the stray byte")
        << "save" << first + last + "~^~^~^~second\r\nchanged body\r\n";
}

// A UTF-8 file with one byte that is not UTF-8 is not read, and then written,
// in the legacy code page as a whole: every other record keeps its bytes.
void TestExactLines::stray_byte_keeps_other_records() {
    QFETCH(QString, edit);
    QFETCH(QByteArray, expected);
    NotesFile db("~^~^~^~café\r\nthé au lait\r\n\r\n~^~^~^~second\r\none stray \xFF byte\r\n\r\n"
                 "~^~^~^~crème\r\nbrûlée\r\n\r\n");
    db.edit(edit);
    QCOMPARE(db.file(), expected);
}

void TestExactLines::line_breaks_stay_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray lf = "~^~^~^~first\none\n\n~^~^~^~second\ntwo\n\n";
    QTest::newRow("LF file, add") << lf << "add" << lf + "~^~^~^~日本 notes\nü ё 日\n";
    QTest::newRow("LF file, save")
        << lf << "save" << QByteArray("~^~^~^~first\none\n\n~^~^~^~second\nchanged body\n");
    QTest::newRow("LF file, delete") << lf << "delete" << QByteArray("~^~^~^~first\none\n\n");
    const QByteArray mixed = "~^~^~^~first\r\none\r\n\n~^~^~^~second\ntwo\n\n";
    QTest::newRow("mixed breaks, each line keeps its own, new lines take the usual")
        << mixed << "add" << mixed + "~^~^~^~日本 notes\nü ё 日\n";
    QTest::newRow("no final break: the last line gets the usual one")
        << QByteArray("~^~^~^~first\none\n\n~^~^~^~second\ntwo") << "add"
        << QByteArray("~^~^~^~first\none\n\n~^~^~^~second\ntwo\n\n~^~^~^~日本 notes\nü ё 日\n");
}

// An add, a save or a delete changes the lines it touches and nothing else:
// an LF file stays LF.
void TestExactLines::line_breaks_stay() {
    QFETCH(QByteArray, before);
    QFETCH(QString, edit);
    QFETCH(QByteArray, expected);
    NotesFile db(before);
    db.edit(edit);
    QCOMPARE(db.file(), expected);
}

QTEST_GUILESS_MAIN(TestExactLines)
#include "tst_exact_lines.moc"
