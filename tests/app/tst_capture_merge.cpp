#include "../common/scoped_mount.h"
#include "../common/test_files.h"
#include "app/instance_message.h"
#include "app/quick_capture.h"
#include "app/startup.h"

#include <QTest>

namespace {

const QDate today(2024, 3, 10);

} // namespace

// A note added through the running program while another program changed
// the file: the two are merged in the program's list, and when that merge
// cannot be written the answer says so, not "nothing added".
class TestCaptureMerge : public QObject {
    Q_OBJECT
  private slots:
    void merged_but_not_written_is_kept_and_said_so();
};

void TestCaptureMerge::merged_but_not_written_is_kept_and_said_so() {
    ScopedTmpfs data(1 << 20);
    if (!data.available())
        QSKIP(qPrintable(data.reason()));
    const QString dir = data.path() + u'/';
    write_bytes(dir + "notes.hvdn", crlf({"~^~^~^~alpha", "a1"}));
    write_bytes(dir + "tasks.hvdt", crlf({"~^~^~^~dentist~-~-~-~20200101,,,0,0,1,1,1,3,0,,,,,,"}));
    // As the running program holds them.
    Workspace ws;
    init_workspace_paths(ws, dir);
    const SettingsFile settings(ws.ini_path);
    read_workspace_settings(ws, settings);
    QVERIFY(load_databases(ws, settings).isEmpty());
    prepare_databases(ws, today);
    // Another program's change, then the file system turns read-only.
    const QByteArray other = crlf({"~^~^~^~alpha", "a1", "", "~^~^~^~from elsewhere", "e1"});
    write_bytes(ws.notes_path, other);
    QVERIFY(data.set_access(ScopedTmpfs::Access::ReadOnly));

    const InstanceReply reply =
        answer_capture(ws, {instance_command::add_note, "beta", "b1"}, today);
    QCOMPARE(reply.exit_code, capture_exit::added_unwritten);
    QVERIFY2(reply.err.contains("\"beta\" was added") && reply.err.contains(ws.notes_path),
             qPrintable(reply.err));
    QVERIFY(!reply.err.contains("Nothing was added"));
    const QString held = ws.SFdb_notes.toStringList().join(u'\n');
    QVERIFY2(held.contains("~^~^~^~from elsewhere\ne1") && held.contains("~^~^~^~beta\nb1"),
             qPrintable(held));
    QVERIFY(ws.notes_unwritten);
    QCOMPARE(read_bytes(ws.notes_path), other);
    // The same request on the files alone keeps nothing: that answer stays "nothing added".
    const InstanceReply on_files =
        capture_on_files(dir, {}, {instance_command::add_note, "gamma", ""}, today);
    QCOMPARE(on_files.exit_code, capture_exit::file_problem);
    QVERIFY(on_files.err.contains("Nothing was added"));
    QCOMPARE(read_bytes(ws.notes_path), other);
}

QTEST_GUILESS_MAIN(TestCaptureMerge)
#include "tst_capture_merge.moc"
