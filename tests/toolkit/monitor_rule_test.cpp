#include <gtest/gtest.h>

#include "toolkit/monitor_rule.h"

namespace toolkit {
namespace {

const QRect left{0, 0, 1920, 1080};
const QRect right{1920, 0, 1280, 1024};
const QRect above{0, -900, 1600, 900};

TEST(MonitorRule, KeepsTheOffsetOnTheTargetAndPullsInOnlyRightAndBottomEdges) {
    const struct {
        const char* what;
        QRect window, current, target;
        QPoint to;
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
    for (const auto& c : cases) EXPECT_EQ(placeOnMonitor(c.window, c.current, c.target), c.to) << c.what;
}

}  // namespace
}  // namespace toolkit
