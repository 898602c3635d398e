/*
 * Sets an application palette, opens a window whose note holds a web address and a bracketed link,
 * and measures the contrast of the link colours with what lies behind them. The palette is set
 * before the window is built, so its colours are chosen under that theme, and cleanup puts the
 * default one back. Colours in the body are read from the text layout, those in the About box from
 * the labels' palettes.
 */
#include "../common/test_window.h"
#include "../common/widget_by_name.h"
#include "ui/about_box.h"
#include "ui/readable_colour.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

// Links in the body and in the About box stay readable under light and dark
// themes, whatever link colour the theme brings.
class TestLinkContrast : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { QApplication::setPalette(QPalette()); }
    void links_are_readable_data();
    void links_are_readable();
};

namespace {

QPalette themed(QColor window, QColor text, std::optional<QColor> link) {
    QPalette p = QApplication::style()->standardPalette();
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        p.setColor(role, window);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, text);
    // Without a link colour the one from the style's standard palette stays, as do all roles not
    // set above.
    if (link)
        p.setColor(QPalette::Link, *link);
    return p;
}

// The colour the body's marker gives the first character of `word`.
std::optional<QColor> marked_colour(QTextEdit* body, const QString& word) {
    for (QTextBlock b = body->document()->begin(); b.isValid(); b = b.next()) {
        const int at = int(b.text().indexOf(word));
        // A block with the word but no coloured range at its place does not end the search either;
        // the result is empty only after the last block.
        if (at < 0)
            continue;
        // Colours laid over the text by a highlighter are kept in the block's layout and do not
        // show in a cursor's charFormat. The end of a range is exclusive: the web address starts
        // at 4 and has 15 characters, so its range covers 4 to 18.
        for (const QTextLayout::FormatRange& range : b.layout()->formats())
            if (range.start <= at && at < range.start + range.length &&
                range.format.hasProperty(QTextFormat::ForegroundBrush))
                return range.format.foreground().color();
    }
    return std::nullopt;
}

} // namespace

void TestLinkContrast::links_are_readable_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::addRow("light") << themed(Qt::white, Qt::black, std::nullopt);
    // By the usual luminance formula pure blue on this near-black reaches only about 1.9 to 1, so
    // the theme's colour used as it is would fail.
    QTest::addRow("dark, the default blue")
        << themed(QColor(0x20, 0x20, 0x24), QColor(0xE8, 0xE8, 0xE8), QColor(Qt::blue));
    QTest::addRow("dark, a theme's own blue")
        << themed(QColor(0x2A, 0x2E, 0x32), QColor(0xEF, 0xF0, 0xF1), QColor(0x29, 0x80, 0xB9));
    QTest::addRow("light, a pale link")
        << themed(QColor(0xF6, 0xF6, 0xF6), Qt::black, QColor(0x7F, 0xB2, 0xF0));
}

void TestLinkContrast::links_are_readable() {
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    // The note's own keywords are "links", so the bracketed link names a note that exists.
    TestWindow win({"~^~^~^~links", "see www.example.com and [[links]]"}, {}, Mode::Notes,
                   QDate(2020, 3, 5));
    QTextEdit* body = win.w->findChild<QTextEdit*>(QStringLiteral("body_edit"));
    QVERIFY(body);
    QVERIFY(body->toPlainText().contains("www.example.com"));
    // A text edit paints Base behind its text, not Window.
    const QColor background = body->palette().color(QPalette::Base);
    for (const QString& link : {QStringLiteral("www.example.com"), QStringLiteral("[[links]]")}) {
        const std::optional<QColor> colour = marked_colour(body, link);
        // Comes before the colour is read, since an empty optional must not be dereferenced;
        // QVERIFY2 leaves the test on failure.
        QVERIFY2(colour, qPrintable(link));
        QVERIFY2(contrast_ratio(*colour, background) >= 4.5,
                 qPrintable(QStringLiteral("%1: %2 on %3, %4:1")
                                .arg(link, colour->name(), background.name())
                                .arg(contrast_ratio(*colour, background), 0, 'f', 2)));
    }

    AboutBox* about = win.w->about_box();
    about->show();
    for (QLabel* link : {widget<QLabel>(*about, "Labelmail"), widget<QLabel>(*about, "Labelwww")}) {
        const QColor text = link->palette().color(QPalette::WindowText);
        // The background is taken from the box and not from the label, which lets its parent show
        // through.
        const QColor behind = about->palette().color(QPalette::Window);
        QVERIFY2(contrast_ratio(text, behind) >= 4.5,
                 qPrintable(QStringLiteral("%1 on %2").arg(text.name(), behind.name())));
        // Still a link's colour, not the text's.
        QVERIFY(text != about->palette().color(QPalette::WindowText));
    }
    about->hide();
}

QTEST_MAIN(TestLinkContrast)
#include "tst_link_contrast.moc"
