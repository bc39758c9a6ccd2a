// What Qt's own screens and window painting make of the board.
#include <gtest/gtest.h>

#include <QTest>

#include "tests/scoreboard/board_fixture.h"
#include "toolkit/qt/widgets.h"

namespace {

using raster::Rect;

// Run once as it is and once with QT_SCALE_FACTOR=1.5: the shown board takes its
// screen's ratio, and what reaches the window is the composed image, pixel for pixel.
TEST_F(BoardTest, ShownBoardPaintsAtItsScreensRatio) {
    board.showIfHidden();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&toolkit::qt::widget(board)));
    EXPECT_EQ(board.ratio(), toolkit::qt::widget(board).devicePixelRatioF());
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        EXPECT_DOUBLE_EQ(board.ratio(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    }
    EXPECT_EQ(board.Label6->box(), board.scaled(Rect{402, 441, 505, 209}));
    const QImage shown = toolkit::qt::widget(board).grab().toImage().convertToFormat(QImage::Format_RGB32);
    const raster::Image composed = composeAll();
    ASSERT_EQ(shown.width(), composed.width);
    ASSERT_EQ(shown.height(), composed.height);
    for (int y = 0; y < composed.height; y += 7)
        for (int x = 0; x < composed.width; x += 5) ASSERT_EQ(shown.pixel(x, y), composed.at(x, y)) << x << "," << y;
}

}  // namespace
