#include "../common/scoped_mount.h"
#include "../common/test_files.h"
#include "app/instance_message.h"
#include "app/quick_capture.h"
#include "app/startup.h"
#include "store/text_codec.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

const QDate today(2024, 3, 10);

// The databases of the data folder `dir` as the running program holds them.
bool load_as_running(Session& session, const QString& dir) {
    init_session_paths(session, dir);
    const SettingsFile settings(session.ini_path);
    read_session_settings(session, settings);
    if (!load_databases(session, settings).isEmpty())
        return false;
    prepare_databases(session, today);
    return true;
}

} // namespace

// A note added through the running program while another program changed
// the file: the two are merged in the program's list, and when that merge
// cannot be written the answer says so, not "nothing added".
class TestCaptureMerge : public QObject {
    Q_OBJECT
  private slots:
    void merged_but_not_written_is_kept_and_said_so();
    void file_not_whole_is_not_merged_over_data();
    void file_not_whole_is_not_merged_over();
    void existing_empty_file_is_kept_without_a_window();
};

void TestCaptureMerge::merged_but_not_written_is_kept_and_said_so() {
    ScopedTmpfs data(1 << 20);
    if (!data.available())
        QSKIP(qPrintable(data.reason()));
    const QString dir = data.path() + u'/';
    write_bytes(dir + "notes.hvdn", crlf({"~^~^~^~alpha", "a1"}));
    write_bytes(dir + "tasks.hvdt", crlf({"~^~^~^~dentist~-~-~-~20200101,,,0,0,1,1,1,3,0,,,,,,"}));
    // As the running program holds them.
    Session session;
    QVERIFY(load_as_running(session, dir));
    // Another program's change, then the file system turns read-only.
    const QByteArray other = crlf({"~^~^~^~alpha", "a1", "", "~^~^~^~from elsewhere", "e1"});
    write_bytes(session.notes.path, other);
    QVERIFY(data.set_access(ScopedTmpfs::Access::ReadOnly));

    const InstanceReply reply = answer_capture(session, {instance_command::add_note, "beta", "b1"},
                                               today, default_legacy_codec);
    QCOMPARE(reply.exit_code, capture_exit::added_unwritten);
    QVERIFY2(reply.err.contains("\"beta\" was added") && reply.err.contains(session.notes.path),
             qPrintable(reply.err));
    QVERIFY(!reply.err.contains("Nothing was added"));
    const QString held = session.notes.lines().toStringList().join(u'\n');
    QVERIFY2(held.contains("~^~^~^~from elsewhere\ne1") && held.contains("~^~^~^~beta\nb1"),
             qPrintable(held));
    QVERIFY(session.notes.unwritten());
    QCOMPARE(read_bytes(session.notes.path), other);
    // The same request on the files alone keeps nothing: that answer stays "nothing added".
    const InstanceReply on_files =
        capture_on_files(dir, {}, {instance_command::add_note, "gamma", ""}, today);
    QCOMPARE(on_files.exit_code, capture_exit::file_problem);
    QVERIFY(on_files.err.contains("Nothing was added"));
    QCOMPARE(read_bytes(session.notes.path), other);
}

void TestCaptureMerge::file_not_whole_is_not_merged_over_data() {
    QTest::addColumn<bool>("emptied"); // else cut in the middle of a line
    QTest::addRow("emptied") << true;
    QTest::addRow("cut") << false;
}

// The running program holds the file's records; another program empties
// or cuts the file. The capture merges nothing over it: exit 4, file kept.
void TestCaptureMerge::file_not_whole_is_not_merged_over() {
    QFETCH(bool, emptied);
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    QStringList notes;
    for (int i = 1; i <= 10; ++i)
        notes << QStringLiteral("~^~^~^~record %1").arg(i) << QStringLiteral("body of %1").arg(i)
              << "";
    write_bytes(folder + "notes.hvdn", crlf(notes));
    Session session;
    QVERIFY(load_as_running(session, folder));
    const QByteArray left = emptied ? QByteArray() : crlf(notes).left(crlf(notes).size() / 2);
    write_bytes(session.notes.path, left);

    const InstanceReply reply = answer_capture(session, {instance_command::add_note, "beta", "b1"},
                                               today, default_legacy_codec);
    QCOMPARE(reply.exit_code, capture_exit::file_problem);
    QVERIFY2(reply.err.contains(session.notes.path) && reply.err.contains("Nothing was added"),
             qPrintable(reply.err));
    QCOMPARE(read_bytes(session.notes.path), left);
    QCOMPARE(session.notes.lines().toStringList(), notes);
    QVERIFY(!session.notes.unwritten());
}

// Without a window, an existing empty database is looked at again and then
// left as it is: nothing is written over it.
void TestCaptureMerge::existing_empty_file_is_kept_without_a_window() {
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    write_bytes(folder + "notes.hvdn", "");
    const InstanceReply reply =
        capture_on_files(folder, {}, {instance_command::add_note, "beta", "b1"}, today);
    QCOMPARE(reply.exit_code, capture_exit::file_problem);
    QVERIFY2(reply.err.contains("is empty"), qPrintable(reply.err));
    QCOMPARE(read_bytes(folder + "notes.hvdn"), QByteArray());
    // A missing file is created as before.
    QVERIFY(QFile::remove(folder + "notes.hvdn"));
    QCOMPARE(
        capture_on_files(folder, {}, {instance_command::add_note, "beta", "b1"}, today).exit_code,
        capture_exit::done);
    QVERIFY(read_bytes(folder + "notes.hvdn").contains("~^~^~^~beta"));
}

QTEST_GUILESS_MAIN(TestCaptureMerge)
#include "tst_capture_merge.moc"
