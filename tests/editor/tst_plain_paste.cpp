#include "editor/plain_paste.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

namespace {

struct Snapshot {
    QStringList formats;
    QByteArrayList bytes;
};

Snapshot snapshot(const QClipboard& clipboard) {
    Snapshot s;
    if (const QMimeData* data = clipboard.mimeData()) {
        s.formats = data->formats();
        for (const QString& format : s.formats)
            s.bytes << data->data(format);
    }
    return s;
}

void put_on_clipboard(const QStringList& formats, const QByteArrayList& bytes) {
    auto* data = new QMimeData;
    for (qsizetype i = 0; i < formats.size(); ++i)
        data->setData(formats[i], bytes[i]);
    QApplication::clipboard()->setMimeData(data);
}

// "one [two] three" with "two" selected.
void prepare(QTextEdit& editor) {
    editor.setPlainText(QStringLiteral("one two three"));
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(4);
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
}

bool has_bold_or_italic(const QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.fontWeight() > QFont::Normal || format.fontItalic())
                return true;
        }
    return false;
}

} // namespace

class TestPlainPaste : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void paste_data();
    void paste();
    void unwritable_file_touches_nothing_data();
    void unwritable_file_touches_nothing();
    void names_get_fresh_ids_on_restore();
    void malformed_restore_keeps_what_was_read();
    void hint_data();
    void hint();

  private:
    QTemporaryDir temp_;
    ClipboardFormatNames names_;
};

void TestPlainPaste::init() {
    qputenv("TEMP", QFile::encodeName(temp_.path()));
}

void TestPlainPaste::paste_data() {
    QTest::addColumn<QStringList>("formats");
    QTest::addColumn<QByteArrayList>("bytes");
    QTest::addColumn<QString>("pasted");
    const QByteArray custom("\x00\x01\xFF"
                            "binary\x00",
                            10);
    QTest::addRow("html, plain and custom")
        << QStringList{"text/html", "text/plain", "application/x-halvedon-test"}
        << QByteArrayList{"<p><b>Bold</b> <i>text</i></p>", "Bold text", custom}
        << QStringLiteral("one Bold text three");
    QTest::addRow("custom before plain")
        << QStringList{"application/x-halvedon-test", "text/plain"} << QByteArrayList{custom, "x"}
        << QStringLiteral("one x three");
    QTest::addRow("non-ascii and several lines")
        << QStringList{"text/plain"} << QByteArrayList{"Grüße,\nмир 漢字"}
        << QStringLiteral("one Grüße,\nмир 漢字 three");
    QTest::addRow("no text: picture and html only")
        << QStringList{"image/png", "text/html"}
        << QByteArrayList{QByteArray("\x89PNG\r\n\x1a\n\0\0", 10), "<b>x</b>"}
        << QStringLiteral("one two three");
    QTest::addRow("empty clipboard")
        << QStringList{} << QByteArrayList{} << QStringLiteral("one two three");
}

// The editor would take HTML, so only the sequence keeps the paste plain.
void TestPlainPaste::paste() {
    QFETCH(QStringList, formats);
    QFETCH(QByteArrayList, bytes);
    QFETCH(QString, pasted);
    QClipboard& clipboard = *QApplication::clipboard();
    clipboard.clear();
    put_on_clipboard(formats, bytes);
    const Snapshot before = snapshot(clipboard);
    QCOMPARE(before.formats, formats); // what this platform reports, unchanged
    QTextEdit editor;
    editor.setAcceptRichText(true);
    prepare(editor);
    QCOMPARE(paste_plain_text(editor, clipboard, names_), QString());
    QCOMPARE(editor.toPlainText(), pasted);
    QVERIFY(!has_bold_or_italic(*editor.document()));
    const Snapshot after = snapshot(clipboard);
    QCOMPARE(after.formats, before.formats);
    QCOMPARE(after.bytes, before.bytes);
    QVERIFY(QDir(temp_.path()).isEmpty());
}

void TestPlainPaste::unwritable_file_touches_nothing_data() {
    QTest::addColumn<bool>("symlink");
    QTest::addRow("missing folder") << false;
    QTest::addRow("link at the file's place") << true;
}

void TestPlainPaste::unwritable_file_touches_nothing() {
    QFETCH(bool, symlink);
    QTemporaryDir dir;
    const QString folder = symlink ? dir.path() : dir.filePath("missing");
    if (symlink)
        QVERIFY(QFile::link(dir.filePath("elsewhere"), dir.filePath("hvd.tmp")));
    qputenv("TEMP", QFile::encodeName(folder));
    QClipboard& clipboard = *QApplication::clipboard();
    put_on_clipboard({"text/html", "text/plain"}, {"<b>x</b>", "x"});
    const QMimeData* held = clipboard.mimeData();
    QTextEdit editor;
    prepare(editor);
    const QString error = paste_plain_text(editor, clipboard, names_);
    QVERIFY(error.startsWith(QStringLiteral("Cannot create file \"%1/hvd.tmp\".").arg(folder)));
    QCOMPARE(editor.toPlainText(), QStringLiteral("one two three"));
    QCOMPARE(editor.textCursor().selectedText(), QStringLiteral("two"));
    QCOMPARE(clipboard.mimeData(), held);
    QCOMPARE(snapshot(clipboard).formats, (QStringList{"text/html", "text/plain"}));
    QVERIFY(!QFile::exists(dir.filePath("elsewhere")));
}

// A list saved by another process: its ids mean nothing here, its names do.
void TestPlainPaste::names_get_fresh_ids_on_restore() {
    ClipboardFormatNames names;
    names.register_format("text/plain"); // takes the first id
    const QByteArray stream =
        write_saved_clipboard({{ClipboardFormatNames::first_id, "application/x-a", "A"},
                               {0xC123, "text/plain", "P"},
                               {0xC124, "", "no name, unknown id"},
                               {1, "", "standard format, no name"}});
    QClipboard& clipboard = *QApplication::clipboard();
    QCOMPARE(LoadClipboard(clipboard, stream, names), QString());
    const Snapshot after = snapshot(clipboard);
    QCOMPARE(after.formats, (QStringList{"application/x-a", "text/plain"}));
    QCOMPARE(after.bytes, (QByteArrayList{"A", "P"}));
}

void TestPlainPaste::malformed_restore_keeps_what_was_read() {
    ClipboardFormatNames names;
    QByteArray stream = write_saved_clipboard({{0xC000, "text/plain", "kept"}});
    stream.chop(1);
    stream += QByteArray::fromHex("02 01 07 00 02 01 41 00"); // unknown name tag
    QClipboard& clipboard = *QApplication::clipboard();
    put_on_clipboard({"text/html"}, {"old"});
    const QString error = LoadClipboard(clipboard, stream, names);
    QVERIFY(error.contains(QStringLiteral("tag 0x07")));
    QCOMPARE(snapshot(clipboard).formats, QStringList{"text/plain"});
    QCOMPARE(clipboard.text(), QStringLiteral("kept"));
}

void TestPlainPaste::hint_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");
    QString long_text;
    for (int i = 0; i < 2000; ++i)
        long_text += QChar(u'a' + i % 26);
    QTest::addRow("2000 characters") << long_text << long_text.left(500);
    QTest::addRow("short") << QStringLiteral("short text") << QStringLiteral("short text");
    QTest::addRow("no text") << QString() << QString();
    const QString emoji = QString(499, u'x') + QStringLiteral("\U0001F600 tail");
    QTest::addRow("pair not split") << emoji << QString(499, u'x');
}

void TestPlainPaste::hint() {
    QFETCH(QString, text);
    QFETCH(QString, hint);
    QClipboard& clipboard = *QApplication::clipboard();
    if (text.isNull())
        put_on_clipboard({"image/png"}, {"png"});
    else
        clipboard.setText(text);
    QCOMPARE(paste_hint_text(clipboard), hint);
}

QTEST_MAIN(TestPlainPaste)
#include "tst_plain_paste.moc"
