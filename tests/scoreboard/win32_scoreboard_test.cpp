// What Windows shows of the board's window.
#include <gtest/gtest.h>
#include <windows.h>

#include "tests/scoreboard/board_fixture.h"
#include "tests/support/input.h"
#include "tests/support/win32_shown.h"

namespace {

using raster::Rect;

// The shown board takes its monitor's ratio, and what reaches the window is the composed
// image, pixel for pixel.
TEST_F(BoardTest, ShownBoardPaintsAtItsMonitorsRatio) {
    board.showIfHidden();
    ASSERT_TRUE(testsupport::waitUntilExposed(board));
    EXPECT_EQ(board.ratio(), GetDpiForWindow(toolkit::win32::window(board)) / 96.0);
    EXPECT_EQ(board.Label6->box(), board.scaled(Rect{402, 441, 505, 209}));
    const raster::Image shown = testsupport::win32::shownPixels(board);
    const raster::Image composed = composeAll();
    ASSERT_EQ(shown.width, composed.width);
    ASSERT_EQ(shown.height, composed.height);
    const auto differs = testsupport::win32::firstDifference(board, shown, composed);
    EXPECT_FALSE(differs) << differs->first << "," << differs->second;
}

}  // namespace
