/*
 * Checks the rectangle WindowPlacement::fitted gives a first window, from its wanted size, a
 * minimum, the frame margins and the free screen area. Each row feeds one case to the test, which
 * passes margins of 4 left, 28 top, 4 right and 4 bottom.
 */
#include "desktop/window_placement.h"

#include <QTest>

class WindowPlacementTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstWindowFitsTheScreen_data() {
        QTest::addColumn<QSize>("wanted");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected");
        // With the margins the window takes 1128 by 752, which leaves 472 and 248 points: x is 236
        // + 4 = 240, y is 124 + 28 = 152.
        QTest::newRow("fits: centred") << QSize(1120, 720) << QSize(880, 620)
                                       << QRect(0, 0, 1600, 1000) << QRect(240, 152, 1120, 720);
        // A scale factor of 2 on a 1600 by 1000 screen leaves 800 by 500 points.
        QTest::newRow("scale 2: shrunk into the screen")
            << QSize(1120, 720) << QSize(880, 620) << QRect(0, 0, 800, 500)
            << QRect(4, 28, 792, 468);
        // The area's own origin counts: 1600 + 4 and 30 + 28.
        QTest::newRow("screen beside another: never left of or above it")
            << QSize(1120, 720) << QSize(880, 620) << QRect(1600, 30, 800, 500)
            << QRect(1604, 58, 792, 468);
        QTest::newRow("smaller than the minimum: the minimum")
            << QSize(300, 200) << QSize(880, 620) << QRect(0, 0, 1600, 1000)
            << QRect(360, 202, 880, 620);
    }
    void firstWindowFitsTheScreen() {
        QFETCH(QSize, wanted);
        QFETCH(QSize, minimum);
        QFETCH(QRect, available);
        QFETCH(QRect, expected);
        QCOMPARE(WindowPlacement::fitted(wanted, minimum, QMargins(4, 28, 4, 4), available),
                 expected);
    }
};

QTEST_MAIN(WindowPlacementTest)
#include "window_placement_test.moc"
