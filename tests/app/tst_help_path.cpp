/*
 * Checks where help_page_path looks for the help page, using a fake layout in a temporary folder.
 * The order is the data folder, then the program's folder, then the share folder of the same
 * prefix; if none has the page, the result is empty.
 */
#include "app/help_path.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestHelpPath : public QObject {
    Q_OBJECT
  private slots:
    void finds_first_existing_data();
    void finds_first_existing();
    void folder_with_the_page_name_is_no_page();
};

namespace {

// Folders of a fake layout: a data folder, and a program in <prefix>/bin.
const QString data_folder = QStringLiteral("data");
const QString bin_folder = QStringLiteral("prefix/bin");
// Not passed to help_page_path, which has to find it from the program's folder: prefix/bin leads
// to prefix/share/halvedon.
const QString share_folder = QStringLiteral("prefix/share/halvedon");

// A failing QVERIFY returns from this helper only; the calling test is marked as failed but goes
// on.
void put_page(const QDir& root, const QString& folder) {
    QVERIFY(root.mkpath(folder));
    QFile page(root.filePath(folder + u'/' + QString::fromLatin1(help_page_name)));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<html></html>");
}

} // namespace

void TestHelpPath::finds_first_existing_data() {
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QString>("expected");
    QTest::addRow("data folder first")
        << QStringList{data_folder, bin_folder, share_folder} << data_folder;
    QTest::addRow("beside the program") << QStringList{bin_folder, share_folder} << bin_folder;
    QTest::addRow("installed prefix") << QStringList{share_folder} << share_folder;
    QTest::addRow("none") << QStringList{} << QString();
}

void TestHelpPath::finds_first_existing() {
    QFETCH(QStringList, pages);
    QFETCH(QString, expected);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QDir root(tmp.path());
    for (const QString& folder : pages)
        put_page(root, folder);
    // Both folders exist even without a page, so a row tests for a missing page and not for a
    // missing folder.
    root.mkpath(data_folder);
    root.mkpath(bin_folder);

    // The data folder arrives with its trailing separator, as the session holds it.
    const QString found =
        help_page_path(root.filePath(data_folder) + u'/', root.filePath(bin_folder));
    // Without this case, the "none" row would expect a path ending in the page name.
    const QString want = expected.isEmpty()
                             ? QString()
                             : root.filePath(expected + u'/' + QString::fromLatin1(help_page_name));
    QCOMPARE(found, want);
}

void TestHelpPath::folder_with_the_page_name_is_no_page() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QDir root(tmp.path());
    // A check for mere existence would accept this folder and stop the search too early.
    QVERIFY(root.mkpath(data_folder + u'/' + QString::fromLatin1(help_page_name)));
    put_page(root, share_folder);
    QCOMPARE(help_page_path(root.filePath(data_folder), root.filePath(bin_folder)),
             root.filePath(share_folder + u'/' + QString::fromLatin1(help_page_name)));
}

QTEST_GUILESS_MAIN(TestHelpPath)
#include "tst_help_path.moc"
