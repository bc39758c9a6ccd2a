/*
 * Tests how a form stacks, composes, hit-tests, lays out and scales its components. Each test adds
 * components to a 200 by 100 grey form and checks pixels from composeAll or form.compose,
 * component boxes, or click counts. Components added later paint over earlier ones, so every
 * expected colour follows from the boxes given. Some clicks go straight through form.clickAt;
 * others go through the input helpers, which need the form shown or activated first.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <utility>

#include "tests/support/form_fixture.h"
#include "tests/support/input.h"
#include "toolkit/bevel.h"
#include "toolkit/form.h"
#include "toolkit/label.h"
#include "toolkit/picture.h"

namespace toolkit {
namespace {

using testsupport::grey;
constexpr raster::Pixel blue = raster::rgb(0, 0, 200);
constexpr raster::Pixel white = raster::rgb(255, 255, 255);

// Fills a w by h image with one colour, so that any pixel of a picture stretched from it reads as
// exactly that colour.
raster::Image solid(int w, int h, raster::Pixel colour) {
    raster::Image image(w, h);
    std::fill(image.pixels.begin(), image.pixels.end(), colour);
    return image;
}

using FormTest = testsupport::GreyForm<200, 100>;

// The picture covers columns and rows 10 to 59 and the label 40 to 69: (39,39) is picture only,
// (40,40) is under both, (69,69) is the label's last pixel, and (70,70) and (60,20) lie outside
// both.
TEST_F(FormTest, PaintsInCreationOrderEachClippedToItsBox) {
    form.add<Picture>(raster::Rect{10, 10, 50, 50}, solid(5, 5, blue), raster::FitSwitches{.stretch = true});
    form.add<Label>(raster::Rect{40, 40, 30, 30}, LabelStyle{.background = white}, u"");
    const raster::Image image = composeAll();
    EXPECT_EQ(image.at(9, 9), grey);
    EXPECT_EQ(image.at(10, 10), blue);
    EXPECT_EQ(image.at(39, 39), blue);
    EXPECT_EQ(image.at(40, 40), white);  // the later label lies over the picture
    EXPECT_EQ(image.at(69, 69), white);
    EXPECT_EQ(image.at(70, 70), grey);
    EXPECT_EQ(image.at(60, 20), grey);
}

TEST_F(FormTest, ComposesAnyPartIdenticallyToTheWhole) {
    form.add<Picture>(raster::Rect{0, 0, 200, 100}, solid(7, 3, blue), raster::FitSwitches{.stretch = true});
    form.add<Label>(raster::Rect{20, 10, 150, 60}, LabelStyle{.font = {"Sans", 40}, .colour = white}, u"Polo");
    const raster::Image whole = composeAll();
    // The part starts at an odd offset and cuts through the label's text, so any offset or
    // clipping error in composing a part shows up as a mismatched pixel.
    const raster::Rect part{33, 17, 61, 29};
    raster::Image piece;
    form.compose(piece, part);
    for (int y = 0; y < part.height; ++y)
        for (int x = 0; x < part.width; ++x)
            ASSERT_EQ(piece.at(x, y), whole.at(part.x + x, part.y + y)) << x << "," << y;
}

// A repaint starts at the topmost component that claims the whole area opaque, so every
// claim must hold: over black and over white, the component paints the same pixels there.
TEST_F(FormTest, WhatAComponentClaimsOpaqueItPaintsWhole) {
    // With the alpha flag set, the picture may let the ground through, so it must claim no opaque
    // area.
    raster::Image translucent = solid(4, 4, blue);
    translucent.hasAlpha = true;
    const raster::Rect box{10, 10, 120, 60};
    const LabelStyle text{.font = {"Sans", 30}, .colour = white};
    LabelStyle onBlack = text;
    onBlack.background = raster::rgb(0, 0, 0);
    const struct {
        const char* what;
        Component* component;
        bool opaque;
    } cases[] = {
        {"a label with a background", form.add<Label>(box, onBlack, u"Polo"), true},
        {"a transparent label", form.add<Label>(box, text, u"Polo"), false},
        {"a stretched picture", form.add<Picture>(box, solid(5, 3, blue), raster::FitSwitches{.stretch = true}), true},
        {"a picture fitted smaller than its box",
         form.add<Picture>(box, solid(5, 5, blue), raster::FitSwitches{.proportional = true}), true},
        {"a picture with alpha", form.add<Picture>(box, translucent, raster::FitSwitches{.stretch = true}), false},
        {"a frame", form.add<Bevel>(box), false},
    };
    const raster::Rect area{0, 0, 200, 100};
    // Paints one component alone onto a plain ground across the whole form area; any
    // claimed-opaque pixel that differs between a black and a white ground means the ground showed
    // through.
    const auto paintedOver = [&](Component& component, raster::Pixel ground) {
        raster::Image image(area.width, area.height);
        std::fill(image.pixels.begin(), image.pixels.end(), ground);
        raster::Canvas canvas(image);
        PaintContext context{canvas, area};
        component.paint(context);
        return image;
    };
    for (const auto& c : cases) {
        const raster::Rect opaque = c.component->opaqueArea();
        // An empty opaque area means the component claims nothing.
        EXPECT_EQ(!opaque.empty(), c.opaque) << c.what;
        // A claimed area reaching outside the component's box would hide others' pixels that it
        // never paints.
        EXPECT_EQ(opaque.intersected(c.component->box()), opaque) << c.what;
        const raster::Image overBlack = paintedOver(*c.component, raster::rgb(0, 0, 0));
        const raster::Image overWhite = paintedOver(*c.component, white);
        for (int y = opaque.y; y < opaque.bottom(); ++y)
            for (int x = opaque.x; x < opaque.right(); ++x)
                ASSERT_EQ(overBlack.at(x, y), overWhite.at(x, y)) << c.what << " at " << x << "," << y;
    }
}

TEST_F(FormTest, HiddenComponentsNeitherPaintNorCatchClicks) {
    auto* picture = form.add<Picture>(raster::Rect{0, 0, 200, 100}, solid(1, 1, blue),
                                      raster::FitSwitches{.stretch = true});
    int pictureClicks = 0, formClicks = 0;
    picture->setOnClick([&] { ++pictureClicks; });
    form.setOnClick([&] { ++formClicks; });
    // The first click lands on the picture; once it is hidden, the same point reaches the form
    // itself, so each counter ends at 1.
    form.clickAt(5, 5);
    picture->setVisible(false);
    form.clickAt(5, 5);
    EXPECT_EQ(composeAll().at(5, 5), grey);
    EXPECT_EQ(pictureClicks, 1);
    EXPECT_EQ(formClicks, 1);
}

TEST_F(FormTest, RealLeftClicksReachTheTopmostBox) {
    auto* below = form.add<Picture>(raster::Rect{0, 0, 200, 100}, solid(1, 1, blue),
                                    raster::FitSwitches{.stretch = true});
    // The label spans 50 to 69 over the picture, so the click at 55,55 stops there and never
    // reaches the picture's handler.
    form.add<Label>(raster::Rect{50, 50, 20, 20}, LabelStyle{}, u"");  // catches clicks, has no handler
    int clicks = 0;
    below->setOnClick([&] { ++clicks; });
    // The mouse helpers send events to a real window, which must be on screen.
    form.showIfHidden();
    testsupport::mouseClick(form, 10, 10);
    testsupport::mouseClick(form, 55, 55);
    // A right click is not a click and counts nothing.
    testsupport::rightClick(form, 10, 10);
    EXPECT_EQ(clicks, 1);
    testsupport::doubleClick(form, 10, 10);
    EXPECT_EQ(clicks, 2);  // counts once
    // Pressed on the picture, released on the label: no click.
    testsupport::mousePress(form, 10, 10);
    testsupport::mouseRelease(form, 55, 55);
    EXPECT_EQ(clicks, 2);
}

// The bare form is no component, and neither is anything off the window: a press on the
// form released outside it must not count as a click on the form.
TEST_F(FormTest, AReleaseOffTheWindowIsNoClick) {
    int formClicks = 0;
    form.setOnClick([&] { ++formClicks; });
    ASSERT_TRUE(testsupport::activate(form));
    // Each point lies just past one edge (x 200 and y 100 are one past the last column and row, -1
    // is one before the first), plus one point far outside.
    const std::pair<int, int> outside[] = {{200, 50}, {-1, 50}, {10, 100}, {10, -1}, {900, 700}};
    for (const auto& [x, y] : outside) {
        testsupport::mousePress(form, 10, 10);
        testsupport::mouseRelease(form, x, y);
        EXPECT_EQ(formClicks, 0) << x << "," << y;
    }
    testsupport::mousePress(form, 10, 10);
    testsupport::mouseRelease(form, 199, 99);  // the last pixel inside
    // Only the release inside the form completes a click.
    EXPECT_EQ(formClicks, 1);
}

TEST_F(FormTest, AlignedComponentFollowsTheClientArea) {
    auto* picture = form.add<Picture>(raster::Rect{0, 0, 200, 100}, solid(10, 10, blue),
                                      raster::FitSwitches{.stretch = true});
    auto* fixed = form.add<Label>(raster::Rect{20, 20, 10, 10}, LabelStyle{}, u"");
    // Aligned to the client area, the picture takes the whole new 400 by 300 area, while the
    // unaligned label keeps its box; (399,299) is the last pixel of the grown area.
    picture->setAlignClient(true);
    form.setClientSize(400, 300);
    EXPECT_EQ(picture->box(), (raster::Rect{0, 0, 400, 300}));
    EXPECT_EQ(fixed->box(), (raster::Rect{20, 20, 10, 10}));
    EXPECT_EQ(composeAll().at(399, 299), blue);
}

TEST_F(FormTest, ScalesEveryBoxAndFontByTheMonitorRatio) {
    auto* label = form.add<Label>(raster::Rect{3, 5, 11, 21}, LabelStyle{.font = {"Sans", 33}}, u"x");
    auto* picture = form.add<Picture>(raster::Rect{55, 0, 99, 57}, solid(255, 146, blue),
                                      raster::FitSwitches{.proportional = true});
    form.setRatio(1.5);
    EXPECT_EQ(label->box(), (raster::Rect{5, 8, 17, 32}));  // 4.5, 7.5, 16.5 and 31.5 rounded
    // 33 times 1.5 is 49.5, which is expected as 50.
    EXPECT_EQ(label->font().pixelSize(), 50);
    // The picture is fitted again into the scaled 149 x 86 box.
    EXPECT_EQ(picture->drawnRect(), (raster::Rect{83, 0, 149, 85}));
    // Going back to 1.0 must restore the designed boxes exactly, so no rounding from the 1.5 step
    // may carry over. At 99 wide, 146 × 99 / 255 is about 56.7, and the test expects 56.
    form.setRatio(1.0);
    EXPECT_EQ(label->box(), (raster::Rect{3, 5, 11, 21}));
    EXPECT_EQ(picture->drawnRect(), (raster::Rect{55, 0, 99, 56}));
}

TEST_F(FormTest, LoweredBevelDrawsShadowTopLeftAndHighlightBottomRight) {
    // The box spans 10 to 29 across and 10 to 19 down: its top row and left column are shadow, its
    // bottom row and right column are highlight, and its inside is left to the form's grey.
    form.add<Bevel>(raster::Rect{10, 10, 20, 10});
    const raster::Image image = composeAll();
    EXPECT_EQ(image.at(15, 10), Bevel::shadow);
    EXPECT_EQ(image.at(10, 15), Bevel::shadow);
    EXPECT_EQ(image.at(15, 19), Bevel::highlight);
    EXPECT_EQ(image.at(29, 15), Bevel::highlight);
    EXPECT_EQ(image.at(15, 15), grey);
}

}  // namespace
}  // namespace toolkit
