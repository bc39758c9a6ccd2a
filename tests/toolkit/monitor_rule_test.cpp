/*
 * Checks two placement helpers against tables of rectangles: placeOnMonitor moves a window from
 * one monitor to another, and centredIn centres a size within an area. Each table row is checked
 * on its own, and its label or origin is printed when it fails.
 */
#include <gtest/gtest.h>

#include "toolkit/monitor_rule.h"

namespace toolkit {
namespace {

// Three monitors: left at the origin, right next to it and 56 pixels shorter, above stacked over
// left at y -900.
const raster::Rect left{0, 0, 1920, 1080};
const raster::Rect right{1920, 0, 1280, 1024};
const raster::Rect above{0, -900, 1600, 900};

// The window keeps its offset from the current monitor's corner on the target. Only its right and
// bottom edges are pulled back inside. For example, x 1500 on left becomes 3420 on right, and 3420
// + 220 passes 3200, so x becomes 2980.
TEST(MonitorRule, KeepsTheOffsetOnTheTargetAndPullsInOnlyRightAndBottomEdges) {
    const struct {
        const char* what;
        raster::Rect window, current, target;
        Point to;
    } cases[] = {
        {"already on the target", {100, 50, 220, 700}, left, left, {100, 50}},
        {"same offset on the other monitor", {100, 50, 220, 700}, left, right, {2020, 50}},
        {"pulled left to the right edge", {1500, 50, 220, 700}, left, right, {2980, 50}},
        {"pulled up to the bottom edge", {100, 500, 220, 700}, left, right, {2020, 324}},
        {"pulled left and up", {1800, 1000, 220, 700}, left, right, {2980, 324}},
        {"edges exactly on the target's edges stay", {1060, 324, 220, 700}, left, right, {2980, 324}},
        {"left and top are not clamped", {-30, -10, 220, 700}, left, right, {1890, -10}},
        {"wider than the target: its left edge goes off screen", {0, 0, 1700, 500}, left, above, {-100, -900}},
        {"back from the right monitor", {2020, 50, 220, 700}, right, left, {100, 50}},
    };
    // The row's label names the failing case.
    for (const auto& c : cases) EXPECT_EQ(placeOnMonitor(c.window, c.current, c.target), c.to) << c.what;
}

// Free space is halved with integer division. For example, (1280 - 301) / 2 = 489 plus the area's
// x of 1920 gives 2409, and (200 - 301) / 2 truncates -50.5 to -50.
TEST(CentredIn, SplitsTheFreeSpaceRoundingTowardZero) {
    const struct {
        raster::Rect area;
        int width, height;
        Point at;
    } cases[] = {
        {{0, 0, 1920, 1040}, 300, 120, {810, 460}},
        {{0, 0, 1921, 1041}, 300, 120, {810, 460}},     // odd free space: the half is rounded down
        {{1920, 0, 1280, 984}, 301, 121, {2409, 431}},  // a second monitor to the right
        {{0, 0, 200, 100}, 301, 121, {-50, -10}},       // larger than the area: -50.5 and -10.5 toward zero
        {{0, 40, 1920, 1040}, 300, 120, {810, 500}},    // a taskbar along the top
    };
    for (const auto& c : cases) EXPECT_EQ(centredIn(c.area, c.width, c.height), c.at) << c.area.x << "," << c.area.y;
}

}  // namespace
}  // namespace toolkit
