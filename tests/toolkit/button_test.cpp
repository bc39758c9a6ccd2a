#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/support/event_wait.h"
#include "tests/support/form_fixture.h"
#include "tests/support/input.h"
#include "toolkit/button.h"

namespace toolkit {
namespace {

using testsupport::Key;

struct ButtonTest : testsupport::GreyForm<100, 50> {
    Button* button = form.add<Button>(raster::Rect{10, 10, 60, 25}, u"1+");
    Button* other = form.add<Button>(raster::Rect{70, 10, 20, 25}, u"x");
    int clicks = 0;

    ButtonTest() {
        button->setOnClick([this] { ++clicks; });
        EXPECT_TRUE(testsupport::activate(form));
        button->setFocus();
    }
    // A key held down for a while: its press, the system's repeats, its release.
    void hold(Key key) {
        testsupport::keyDown(*button, key);
        for (int i = 0; i < 20; ++i) testsupport::keyDown(*button, key, true);
        testsupport::keyUp(*button, key);
    }
    // Long enough for a released Space to have clicked.
    void settle() { testsupport::runEventsFor(std::chrono::milliseconds(100)); }
};

TEST_F(ButtonTest, AHeldKeyClicksOnce) {
    for (Key key : {Key::Space, Key::Enter}) {
        clicks = 0;
        hold(key);
        settle();
        EXPECT_EQ(clicks, 1) << (key == Key::Space ? "Space" : "Enter");
    }
}

TEST_F(ButtonTest, SpaceClicksOnReleaseAndEnterOnPress) {
    testsupport::keyDown(*button, Key::Space);
    settle();
    EXPECT_EQ(clicks, 0);
    testsupport::keyUp(*button, Key::Space);
    settle();
    EXPECT_EQ(clicks, 1);

    testsupport::keyDown(*button, Key::Enter);
    EXPECT_EQ(clicks, 2);
    testsupport::keyUp(*button, Key::Enter);
    settle();
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, EveryNewPressClicksAgain) {
    testsupport::keyClick(*button, Key::Space);
    settle();
    testsupport::keyClick(*button, Key::Space);
    settle();
    testsupport::keyClick(*button, Key::Enter);
    testsupport::keyClick(*button, Key::Enter);
    settle();
    EXPECT_EQ(clicks, 4);
}

TEST_F(ButtonTest, SpaceReleasedAfterTheFocusLeftDoesNotClick) {
    testsupport::keyDown(*button, Key::Space);
    other->setFocus();
    ASSERT_FALSE(button->hasFocus());
    testsupport::keyUp(*button, Key::Space);
    settle();
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, ALeftClickClicksAndTheCaptionIsKept) {
    testsupport::clickOn(*button);
    settle();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->caption(), u"1+");
}

// The columns of a caption's ink within the button's frame, in runs apart, and how many rows
// each run reaches.
std::vector<int> inkRunHeights(const raster::Image& shown) {
    constexpr int frame = 3;
    std::vector<int> heights;
    bool inRun = false;
    for (int x = frame; x < shown.width - frame; ++x) {
        int top = shown.height, bottom = -1;
        for (int y = frame; y < shown.height - frame; ++y) {
            const raster::Pixel p = shown.at(x, y);
            if (((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) / 3 < 180) top = std::min(top, y), bottom = y;
        }
        if (bottom < 0) {
            inRun = false;
            continue;
        }
        if (!inRun) heights.push_back(0);
        inRun = true;
        heights.back() = std::max(heights.back(), bottom - top + 1);
    }
    return heights;
}

// A right-to-left form reads its buttons' captions right to left, whether it turns so before
// or after they are made: "1+" is read "+1", the plus, shorter than the one, at the left.
TEST(RightToLeftButton, ReadsItsCaptionRightToLeft) {
    for (bool turnedFirst : {true, false}) {
        Form form;
        form.setClientSize(100, 50);
        if (turnedFirst) form.setRightToLeft(true);
        Button* button = form.add<Button>(raster::Rect{10, 10, 60, 25}, u"1+");
        if (!turnedFirst) form.setRightToLeft(true);
        ASSERT_TRUE(testsupport::activate(form));
        ASSERT_TRUE(testsupport::waitUntilExposed(form));
        const std::vector<int> runs = inkRunHeights(testsupport::grab(*button));
        ASSERT_EQ(runs.size(), 2u) << (turnedFirst ? "turned first" : "turned after");
        EXPECT_LT(runs[0], runs[1]) << (turnedFirst ? "turned first" : "turned after");
        EXPECT_EQ(button->caption(), u"1+");
    }
}

}  // namespace
}  // namespace toolkit
