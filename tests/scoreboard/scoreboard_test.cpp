#include <gtest/gtest.h>

#include "assets/assets.h"
#include "raster/png_decoder.h"
#include "scoreboard/style.h"
#include "tests/scoreboard/board_fixture.h"
#include "tests/support/figures.h"

namespace {

using raster::Rect;

TEST_F(BoardTest, ClicksOnBareBoardBringThePanelBackAndOthersDoNothing) {
    const struct {
        int x, y;
        const toolkit::Component* reached;
        int shows;
    } cases[] = {
        {600, 3, board.Image2, 1},     // the strip above the title band
        {350, 200, board.Image2, 1},   // the photograph between the figures
        {1270, 730, board.Image2, 1},  // the bottom right corner
        {400, 20, board.Label10, 0},   // the title band
        {100, 200, board.Label1, 0},   // a score
        {600, 500, board.Label6, 0},   // the game clock
        {480, 300, board.Label4, 0},   // a shot clock
        {600, 80, board.Image4, 0},    // the flag, over the title band
        {500, 413, board.Label7, 0},   // a web address
        {1100, 500, board.Image5, 0},  // the emblem
        {1100, 650, board.Image5, 0},  // the emblem box's free rows still catch clicks
    };
    for (const auto& c : cases) {
        EXPECT_EQ(board.componentAt(c.x, c.y), c.reached) << c.x << "," << c.y;
        panelShown = 0;
        board.clickAt(c.x, c.y);
        EXPECT_EQ(panelShown, c.shows) << c.x << "," << c.y;
    }
}

TEST_F(BoardTest, BareGreyBringsThePanelBackWhileTheBackgroundIsHidden) {
    board.Image2->setVisible(false);
    EXPECT_EQ(board.componentAt(350, 200), nullptr);
    board.clickAt(350, 200);
    EXPECT_EQ(panelShown, 1);
}

TEST_F(BoardTest, FittedPicturesLeaveTheirFreeSpaceToWhatLiesBeneath) {
    EXPECT_EQ(board.Image4->drawnRect(), (Rect{588, 72, 99, 56}));
    EXPECT_EQ(board.Image5->drawnRect(), (Rect{1018, 449, 197, 197}));
    EXPECT_EQ(board.Image1->drawnRect(), (Rect{55, 467, 215, 181}));
    EXPECT_EQ(board.Image3->drawnRect(), (Rect{475, 67, 59, 67}));
    EXPECT_EQ(board.Image6->drawnRect(), (Rect{749, 67, 59, 67}));

    // The emblem's bottom 12 rows, the flag's bottom row and the logo's right 26 columns.
    const Rect freeSpace[] = {{1018, 646, 197, 12}, {588, 128, 99, 1}, {270, 467, 26, 181}};
    for (bool photoShown : {true, false}) {
        board.Image2->setVisible(photoShown);
        const raster::Image image = composeAll();
        for (const Rect& r : freeSpace)
            for (int y = r.y; y < r.bottom(); ++y)
                for (int x = r.x; x < r.right(); ++x)
                    ASSERT_EQ(image.at(x, y), photoShown ? photoAt(x, y, 1276, 738) : style::darkGrey)
                        << x << "," << y << (photoShown ? " over the photograph" : " over grey");
    }
}

// With the photograph hidden the logo (white, its shape in alpha alone) and the emblem
// blend straight onto the board's grey.
TEST_F(BoardTest, PicturesWithAlphaBlendOntoGreyExactly) {
    board.Image2->setVisible(false);
    const raster::Image image = composeAll();
    const struct {
        const toolkit::Picture* picture;
        raster::Image decoded;
    } pictures[] = {
        {board.Image1, raster::decodePng(assets::logoPicture())},
        {board.Image5, raster::decodePng(assets::emblemPicture())},
    };
    for (const auto& [picture, decoded] : pictures) {
        const Rect dest = picture->drawnRect();
        int seenTransparent = 0, seenPartial = 0;
        for (int y = 0; y < dest.height; ++y)
            for (int x = 0; x < dest.width; ++x) {
                const raster::Pixel s = decoded.at(int(std::int64_t(x) * decoded.width / dest.width),
                                                   int(std::int64_t(y) * decoded.height / dest.height));
                const std::uint8_t a = s >> 24;
                seenTransparent += a == 0;
                seenPartial += a > 0 && a < 255;
                const auto channel = [&](int shift) {
                    return raster::Pixel(raster::blendChannel(83, std::uint8_t(s >> shift), a)) << shift;
                };
                const raster::Pixel expected = 0xFF000000u | channel(16) | channel(8) | channel(0);
                ASSERT_EQ(image.at(dest.x + x, dest.y + y), expected) << dest.x + x << "," << dest.y + y;
            }
        EXPECT_GT(seenTransparent, 0);
        EXPECT_GT(seenPartial, 0);
    }
}

TEST_F(BoardTest, ResizedBoardStretchesOnlyThePhotograph) {
    board.setClientSize(1920, 1080);
    ASSERT_EQ(board.Image2->box(), (Rect{0, 0, 1920, 1080}));
    EXPECT_EQ(board.Label6->box(), (Rect{402, 441, 505, 209}));
    EXPECT_EQ(board.Image5->drawnRect(), (Rect{1018, 449, 197, 197}));
    const raster::Image image = composeAll();
    for (auto [x, y] : {std::pair{1900, 1000}, {1300, 100}, {5, 1079}, {1919, 0}})
        EXPECT_EQ(image.at(x, y), photoAt(x, y, 1920, 1080)) << x << "," << y;
}

// A repaint of any one component's box, which may start at an opaque component above the
// photograph, shows exactly what the whole board shows there, with the photograph and without.
TEST_F(BoardTest, RepaintingAnyBoxShowsWhatTheWholeBoardShows) {
    for (const bool photograph : {true, false}) {
        board.Image2->setVisible(photograph);
        const raster::Image whole = composeAll();
        for (const auto& component : board.components()) {
            const Rect area = component->box().intersected(board.clientRect());
            raster::Image part;
            board.compose(part, area);
            for (int y = 0; y < area.height; ++y)
                for (int x = 0; x < area.width; ++x)
                    ASSERT_EQ(part.at(x, y), whole.at(area.x + x, area.y + y))
                        << "box " << area.x << "," << area.y << " at " << x << "," << y
                        << (photograph ? ", photograph shown" : ", photograph hidden");
        }
    }
}

// The photograph comes scaled from start-up's worker, so the first paint decodes nothing; a
// new size decodes it again, once.
TEST_F(BoardTest, ThePhotographIsDecodedAgainOnlyForEachNewSize) {
    const auto& jpeg = std::get<raster::JpegPicture>(board.Image2->source());
    EXPECT_EQ(jpeg.width(), 1080);
    EXPECT_EQ(jpeg.height(), 735);
    raster::Image area;
    board.compose(area, board.Label6->box());  // a clock tick's repaint
    board.Label6->setText(u"07:59");
    board.compose(area, board.Label6->box());
    board.Image2->setVisible(false);
    board.Image2->setVisible(true);
    const raster::Image first = composeAll();
    EXPECT_EQ(first.at(3, 400), photoAt(3, 400, 1276, 738));
    EXPECT_EQ(jpeg.decodeCount(), 0);

    board.setClientSize(1600, 900);
    composeAll();
    composeAll();
    EXPECT_EQ(jpeg.decodeCount(), 1);
    board.setClientSize(1276, 738);
    EXPECT_EQ(composeAll().pixels, first.pixels);
    EXPECT_EQ(jpeg.decodeCount(), 2);
}

// The panel's figures, in the same face at their own heights, are checked with the panel.
TEST_F(BoardTest, EveryFigureFitsItsBoxWhole) {
    testsupport::expectFiguresWhole(board, {{board.Label1, "88"},
                                            {board.Label2, "88"},
                                            {board.Label4, "30"},
                                            {board.Label5, "20"},
                                            {board.Label11, "8"},
                                            {board.Label13, "08:00"},
                                            {board.Label6, "08:00"}});
}

// A window of Windows is sized in device pixels: the board's designed client area is set again
// at the new ratio, as a move to another monitor does; Qt's follows the ratio by itself.
TEST_F(BoardTest, AtOneAndAHalfTimes96DpiEveryBoxScalesAndPicturesFitAgain) {
    board.setRatio(1.5);
    board.setClientSize(1276, 738);
    ASSERT_EQ(board.clientRect(), (Rect{0, 0, 1914, 1107}));
    EXPECT_EQ(board.Label6->box(), (Rect{603, 662, 758, 314}));  // 661.5 rounds up
    // The figures' stand-in face is drawn at 80% of 300 and of 139.5.
    EXPECT_EQ(board.Label6->font().pixelSize(), 240);
    EXPECT_EQ(board.Label13->font().pixelSize(), 112);
    EXPECT_EQ(board.Image5->drawnRect(), (Rect{1527, 674, 296, 296}));
    EXPECT_EQ(board.Image4->drawnRect(), (Rect{882, 108, 149, 85}));
    const raster::Image image = composeAll();
    EXPECT_EQ(image.at(1913, 1106), photoAt(1913, 1106, 1914, 1107));
    EXPECT_EQ(image.at(610, 900), style::desktopColour);  // the game clock's box, left of its digits
}

TEST_F(BoardTest, WrittenTextsKeepTheirBoxes) {
    const Rect before = board.Label8->box();
    board.Label8->setText(u"A team whose name is far too long for its white box");
    EXPECT_EQ(board.Label8->box(), before);
    board.Label8->setText(u"");
    EXPECT_EQ(board.Label8->box(), before);
    EXPECT_EQ(composeAll().at(before.x + before.width / 2, before.y + 5), raster::rgb(255, 255, 255));
}

}  // namespace
