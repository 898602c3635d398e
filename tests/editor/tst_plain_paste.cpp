/*
 * Checks that pasting into a PlainPasteEdit inserts only plain text and leaves the clipboard
 * alone, and that paste_hint_text gives a short preview of the clipboard text. The paste test
 * fills the clipboard, records its contents, pastes over a selected word, then compares both the
 * editor and the clipboard with what was expected. All tests share the one system clipboard, so
 * each row sets its own contents first.
 */
#include "editor/plain_paste.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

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
    // The clipboard takes ownership of data, so it is not deleted here. The two lists run in
    // parallel, with one entry of bytes for each format.
    QApplication::clipboard()->setMimeData(data);
}

// "one [two] three" with "two" selected.
void prepare(QTextEdit& editor) {
    editor.setPlainText(QStringLiteral("one two three"));
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(4);
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    // textCursor() returns a copy, so the selection takes effect only once the cursor is set back.
    editor.setTextCursor(cursor);
}

bool has_bold_or_italic(const QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // A fragment is a run of text with one format, so checking each fragment covers every
            // character.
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
    void paste_data();
    void paste();
    void hint_data();
    void hint();
};

void TestPlainPaste::paste_data() {
    QTest::addColumn<QStringList>("formats");
    QTest::addColumn<QByteArrayList>("bytes");
    QTest::addColumn<QString>("pasted");
    // The literal is split because the "b" of binary is a hex digit and would otherwise be read as
    // part of \xFF. The length of 10 is given since the data contains zero bytes, which would end
    // a plain C string.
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
    // With no text/plain on offer nothing is inserted, and the selected "two" must not be deleted
    // either.
    QTest::addRow("no text: picture and html only")
        << QStringList{"image/png", "text/html"}
        << QByteArrayList{QByteArray("\x89PNG\r\n\x1a\n\0\0", 10), "<b>x</b>"}
        << QStringLiteral("one two three");
    QTest::addRow("empty clipboard")
        << QStringList{} << QByteArrayList{} << QStringLiteral("one two three");
}

// The editor would take HTML; it gets only the text, and the clipboard is
// only read: the same data, never replaced.
void TestPlainPaste::paste() {
    QFETCH(QStringList, formats);
    QFETCH(QByteArrayList, bytes);
    QFETCH(QString, pasted);
    QClipboard& clipboard = *QApplication::clipboard();
    clipboard.clear();
    put_on_clipboard(formats, bytes);
    const Snapshot before = snapshot(clipboard);
    QCOMPARE(before.formats, formats); // what this platform reports, unchanged
    // The pointer is kept to show later that the clipboard holds the very same object, not an
    // equal copy.
    const QMimeData* held = clipboard.mimeData();
    const QSignalSpy changes(&clipboard, &QClipboard::dataChanged);
    PlainPasteEdit editor;
    // Rich text is allowed on purpose, so that a plain result comes from the paste itself and not
    // from this setting.
    editor.setAcceptRichText(true);
    prepare(editor);
    editor.paste();
    QCOMPARE(editor.toPlainText(), pasted);
    QVERIFY(!has_bold_or_italic(*editor.document()));
    QCOMPARE(changes.count(), 0);
    QCOMPARE(clipboard.mimeData(), held);
    const Snapshot after = snapshot(clipboard);
    QCOMPARE(after.formats, before.formats);
    QCOMPARE(after.bytes, before.bytes);
    // In the rows that paste nothing, the undo history is empty after setPlainText, so this
    // changes nothing and the check below still holds.
    editor.undo(); // one step, as the editor's own paste
    QCOMPARE(editor.toPlainText(), QStringLiteral("one two three"));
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
    // The emoji takes two UTF-16 units, at 499 and 500. A cut at 500 would keep only the first
    // half, so the hint ends at 499.
    const QString emoji = QString(499, u'x') + QStringLiteral("\U0001F600 tail");
    QTest::addRow("pair not split") << emoji << QString(499, u'x');
}

void TestPlainPaste::hint() {
    QFETCH(QString, text);
    QFETCH(QString, hint);
    QClipboard& clipboard = *QApplication::clipboard();
    // A null text marks the row without text; it gets an image-only clipboard, and the hint must
    // be empty.
    if (text.isNull())
        put_on_clipboard({"image/png"}, {"png"});
    else
        clipboard.setText(text);
    QCOMPARE(paste_hint_text(clipboard), hint);
}

QTEST_MAIN(TestPlainPaste)
#include "tst_plain_paste.moc"
