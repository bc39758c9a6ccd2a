#include <gtest/gtest.h>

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

}  // namespace
}  // namespace toolkit
