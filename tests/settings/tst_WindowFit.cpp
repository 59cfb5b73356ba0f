// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/WindowFit.h"

#include <QTest>

#include <limits>

namespace {

// Checks how fitToScreens turns a stored window position and size, held as 64-bit numbers, into a
// rectangle for the screens at hand. Table rows feed one test slot, each with the screens, the
// four stored numbers and the exact result. The rows tell three cases apart: a title bar within
// reach leaves the position alone, one barely in view moves just far enough, and one wholly out of
// view brings the entire window onto the nearest screen.
constexpr qint64 int32Max = std::numeric_limits<qint32>::max();
constexpr int bar = 30;   // title bar height used throughout
const QRect primary(0, 0, 1024, 768);
const QRect right(1024, 0, 1280, 1024);   // a second, larger screen to the right

} // namespace

// QTest runs the slot ending in _data first, then calls its namesake once per row.
class tst_WindowFit : public QObject
{
    Q_OBJECT

private slots:
    void storedGeometryIsBroughtOntoTheScreens_data();
    void storedGeometryIsBroughtOntoTheScreens();
    void noScreenGivesTheMinimum();
};

void tst_WindowFit::storedGeometryIsBroughtOntoTheScreens_data()
{
    QTest::addColumn<QList<QRect>>("screens");
    // QTest aborts when a value's type differs from its column's, hence the ll suffixes and the
    // qint64 casts in the rows.
    QTest::addColumn<qint64>("x");
    QTest::addColumn<qint64>("y");
    QTest::addColumn<qint64>("width");
    QTest::addColumn<qint64>("height");
    QTest::addColumn<QRect>("expected");

    const QList<QRect> one{primary};
    const QList<QRect> two{primary, right};
    const int minW = minimumWindowSize.width();
    const int minH = minimumWindowSize.height();

    // What a user's own placement stores comes back as it is.
    QTest::newRow("fits") << one << 100ll << 50ll << 640ll << 480ll << QRect(100, 50, 640, 480);
    QTest::newRow("whole screen") << one << 0ll << 0ll << 1024ll << 768ll << primary;
    QTest::newRow("partly off the left edge")
        << one << -50ll << 70ll << 480ll << 333ll << QRect(-50, 70, 480, 333);
    // The bar spans 960 to 1360, so 64 pixels lie on the screen; the next row mirrors this with
    // -336 + 400 = 64.
    QTest::newRow("title bar just grabbable on the right")
        << one << 960ll << 10ll << 400ll << 300ll << QRect(960, 10, 400, 300);
    QTest::newRow("title bar just grabbable on the left")
        << one << -336ll << 10ll << 400ll << 300ll << QRect(-336, 10, 400, 300);
    // Only the bar must be in view: it ends at 700 + 30 = 730, above 768, though the window
    // reaches down to 1000.
    QTest::newRow("bottom edge below the screen")
        << one << 10ll << 700ll << 400ll << 300ll << QRect(10, 700, 400, 300);
    QTest::newRow("on the second screen")
        << two << 1500ll << 600ll << 700ll << 400ll << QRect(1500, 600, 700, 400);
    QTest::newRow("across both screens")
        << two << 900ll << 100ll << 400ll << 300ll << QRect(900, 100, 400, 300);

    // Sizes the screens cannot show.
    QTest::newRow("largest 32-bit size")
        << one << 0ll << 0ll << int32Max << int32Max << primary;
    QTest::newRow("zero size") << one << 10ll << 10ll << 0ll << 0ll << QRect(10, 10, minW, minH);
    QTest::newRow("negative size")
        << one << 10ll << 10ll << -500ll << -1ll << QRect(10, 10, minW, minH);
    // The width is cut to 1280 but x stays 1100, so the window may still pass the right edge at
    // 2304.
    QTest::newRow("wider than the second screen")
        << two << 1100ll << 0ll << 5000ll << 500ll << QRect(1100, 0, 1280, 500);
    // The screen's size wins over the minimum size when the two conflict.
    QTest::newRow("screen smaller than the minimum")
        << QList<QRect>{QRect(0, 0, 150, 100)} << 0ll << 0ll << 10ll << 10ll << QRect(0, 0, 150, 100);

    // Positions far out: the title bar comes back onto the nearest screen,
    // with no wrap-around at 16 bits on the way.
    QTest::newRow("title bar mostly off the right")
        << one << 1000ll << 10ll << 400ll << 300ll << QRect(1024 - titleBarGrip, 10, 400, 300);
    QTest::newRow("far right") << one << 70000ll << 10ll << 400ll << 300ll
                               << QRect(624, 10, 400, 300);
    // Cut to 16 bits, these would become 100 and 50, a position that fits. Taken in full they are
    // far out, giving 1024 - 400 = 624 and 768 - 300 = 468.
    QTest::newRow("just past 16 bits") << one << 65536ll + 100 << 65536ll + 50 << 400ll << 300ll
                                       << QRect(624, 468, 400, 300);
    QTest::newRow("far left") << one << -70000ll << 10ll << 400ll << 300ll
                              << QRect(0, 10, 400, 300);
    QTest::newRow("title bar above the screen")
        << one << 10ll << -5ll << 400ll << 300ll << QRect(10, 0, 400, 300);
    QTest::newRow("title bar at the bottom edge")
        << one << 10ll << 760ll << 400ll << 300ll << QRect(10, 768 - bar, 400, 300);
    QTest::newRow("far below") << one << 10ll << 100000ll << 400ll << 300ll
                               << QRect(10, 468, 400, 300);
    QTest::newRow("largest 32-bit position")
        << one << int32Max << int32Max << 400ll << 300ll << QRect(624, 468, 400, 300);
    QTest::newRow("smallest 32-bit position and size")
        << one << qint64(std::numeric_limits<qint32>::min()) << qint64(std::numeric_limits<qint32>::min())
        << qint64(std::numeric_limits<qint32>::min()) << qint64(std::numeric_limits<qint32>::min())
        << QRect(0, 0, minW, minH);
    QTest::newRow("below the second screen, nearest to it")
        << two << 1800ll << 5000ll << 400ll << 300ll << QRect(1800, 724, 400, 300);
    QTest::newRow("beyond the second screen")
        << two << 9000ll << 10ll << 400ll << 300ll << QRect(1904, 10, 400, 300);
    // The size limit is the nearest single screen, here the primary one, not the larger screen or
    // both together.
    QTest::newRow("huge size far out")
        << two << -99999ll << -99999ll << int32Max << int32Max << QRect(0, 0, 1024, 768);
}

void tst_WindowFit::storedGeometryIsBroughtOntoTheScreens()
{
    QFETCH(QList<QRect>, screens);
    QFETCH(qint64, x);
    QFETCH(qint64, y);
    QFETCH(qint64, width);
    QFETCH(qint64, height);
    QFETCH(QRect, expected);

    QCOMPARE(fitToScreens(x, y, width, height, screens, bar), expected);
}

void tst_WindowFit::noScreenGivesTheMinimum()
{
    // The empty list leaves nothing to fit to, so the stored position is dropped along with the
    // size.
    QCOMPARE(fitToScreens(5000, 5000, int32Max, int32Max, {}, bar),
             QRect(QPoint(0, 0), minimumWindowSize));
}

QTEST_GUILESS_MAIN(tst_WindowFit)
#include "tst_WindowFit.moc"
