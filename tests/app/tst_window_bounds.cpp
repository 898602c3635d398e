#include "app/window_bounds.h"

#include <QTest>

Q_DECLARE_METATYPE(StartGeometry)

class TestWindowBounds : public QObject {
    Q_OBJECT
  private slots:
    void fits_on_screen_data() {
        QTest::addColumn<StartGeometry>("in");
        QTest::addColumn<StartGeometry>("out");
        const int big = 1000000000;
        QTest::newRow("sane values stay") << StartGeometry{10, 10, 933, 900, 440, 280, 50}
                                          << StartGeometry{10, 10, 933, 900, 440, 280, 50};
        QTest::newRow("widths of a billion") << StartGeometry{10, 10, big, big, big, big, big}
                                             << StartGeometry{0, 0, 1920, 1040, 1919, 1920, 1920};
        QTest::newRow("columns wider than the window")
            << StartGeometry{10, 10, 933, 900, 440, 5000, 934}
            << StartGeometry{10, 10, 933, 900, 440, 933, 933};
        QTest::newRow("window exactly the screen")
            << StartGeometry{0, 0, 1920, 1040, 1, 1, 1} << StartGeometry{0, 0, 1920, 1040, 1, 1, 1};
        QTest::newRow("negative sizes and places")
            << StartGeometry{-5000, -big, -300, -1, -40, -2, 0}
            << StartGeometry{0, 0, 200, 150, 1, 1, 1};
        QTest::newRow("past the far edge") << StartGeometry{5000, 3000, 800, 600, 300, 100, 50}
                                           << StartGeometry{1120, 440, 800, 600, 300, 100, 50};
    }
    void fits_on_screen() {
        QFETCH(StartGeometry, in);
        QFETCH(StartGeometry, out);
        const StartGeometry g = fit_start_geometry(in, QRect(0, 0, 1920, 1040));
        const auto tuple = [](const StartGeometry& s) {
            return QList<int>{s.left, s.top, s.width, s.height, s.HLinesW, s.KeysW, s.Col2W};
        };
        QCOMPARE(tuple(g), tuple(out));
    }

    void screen_with_an_offset() {
        const QRect screen(1920, 100, 1280, 900);
        const StartGeometry g = fit_start_geometry({0, 0, 5000, 5000, 10, 10, 10}, screen);
        QVERIFY(screen.contains(QRect(g.left, g.top, g.width, g.height)));
        const QRect tiny(50, 20, 120, 90);
        const StartGeometry t = fit_start_geometry({10, 10, 933, 771, 440, 280, 50}, tiny);
        QCOMPARE(QRect(t.left, t.top, t.width, t.height), tiny);
        QCOMPARE(t.HLinesW, 119);
    }

    void font_sizes() {
        QCOMPARE(fit_font_size(0), default_font_size);
        QCOMPARE(fit_font_size(-12), default_font_size);
        QCOMPARE(fit_font_size(1), 1);
        QCOMPARE(fit_font_size(14), 14);
        QCOMPARE(fit_font_size(max_font_size), max_font_size);
        QCOMPARE(fit_font_size(max_font_size + 1), default_font_size);
        QCOMPARE(fit_font_size(1000000000), default_font_size);
    }
};

QTEST_GUILESS_MAIN(TestWindowBounds)
#include "tst_window_bounds.moc"
