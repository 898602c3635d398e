// The real program under a virtual X server, driven by xdotool: a misspelt
// word in the body is underlined in red, a right click on it offers the
// right spelling, and choosing it puts it in the text, which Ctrl+S saves.
// This test runs inside xvfb-run and looks at the screen itself.
#include "../common/xvfb_run.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestE2eSpelling : public QObject {
    Q_OBJECT
  private slots:
    void misspelt_word_underlined_and_replaced();
};

namespace {

// The box around the underline's red pixels below `top` on the screen;
// empty when there are none.
QRect red_box(int top) {
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    QRect box;
    for (int y = std::max(top, 0); y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x) {
            const QColor c = screen.pixelColor(x, y);
            if (c.red() > 150 && c.red() - c.green() > 80 && c.red() - c.blue() > 80)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

QByteArray read_all(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

} // namespace

void TestE2eSpelling::misspelt_word_underlined_and_replaced() {
    SKIP_WITHOUT_TOOLS("xdotool");
    if (!QFile::exists(QStringLiteral("/usr/share/hunspell/en_US.dic")))
        QSKIP("the hunspell-en-us dictionary is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString notes = dir.filePath("notes.hvdn");
    QFile file(notes);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("~^~^~^~spelling check\r\nThis sentense has one mistake\r\n");
    file.close();
    QFile ini(dir.filePath("hvd.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Misc]\r\nspelling=en_US\r\n");
    ini.close();

    QProcess halvedon;
    halvedon.setProcessChannelMode(QProcess::ForwardedChannels);
    halvedon.start(QStringLiteral(HALVEDON_BINARY), {QStringLiteral("--data-dir"), dir.path()});
    QVERIFY(halvedon.waitForStarted());
    QString window;
    QTRY_VERIFY_WITH_TIMEOUT(
        !(window =
              xdotool({"search", "--onlyvisible", "--name", "Halvedon 1.03 "}).section(u'\n', 0, 0))
             .isEmpty(),
        20000);
    // Below the menu and the tool bar, whose filter icons are red too.
    const QString geometry = xdotool({"getwindowgeometry", "--shell", window});
    const int window_top = geometry.section(QStringLiteral("Y="), 1).section(u'\n', 0, 0).toInt();
    const int below_tools = window_top + 100;

    QRect underline;
    QTRY_VERIFY_WITH_TIMEOUT(!(underline = red_box(below_tools)).isEmpty(), 20000);
    QVERIFY2(underline.height() <= 6 && underline.width() > 20,
             qPrintable(QStringLiteral("%1x%2").arg(underline.width()).arg(underline.height())));

    // The word is just above its underline.
    const QPoint word(underline.center().x(), underline.top() - 6);
    xdotool({"mousemove", QString::number(word.x()), QString::number(word.y())});
    xdotool({"click", "3"});
    QTest::qWait(700);
    xdotool({"key", "Down", "Return"});
    QTRY_VERIFY_WITH_TIMEOUT(red_box(below_tools).isEmpty(), 10000);
    xdotool({"windowfocus", "--sync", window});
    xdotool({"key", "ctrl+s"});
    QTRY_VERIFY_WITH_TIMEOUT(read_all(notes).contains("This sentence has one mistake"), 10000);
    QCOMPARE(read_all(notes),
             QByteArray("~^~^~^~spelling check\r\nThis sentence has one mistake\r\n"));
    halvedon.terminate();
    QVERIFY(halvedon.waitForFinished(10000));
}

QTEST_MAIN(TestE2eSpelling)
#include "tst_e2e_spelling.moc"
