#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

#include "match/clocks.h"
#include "tests/panel/panel_fixture.h"
#include "tests/support/event_wait.h"
#include "tests/support/figures.h"
#include "tests/support/form_fixture.h"
#include "tests/support/input.h"
#include "tests/support/modal_box.h"
#include "toolkit/application_title.h"

namespace {

using testsupport::Key;
using testsupport::SeenBox;
using testsupport::whenBoxOpens;

TEST_F(PanelTest, LoadingThePanelSetsTheClocksAndCountersAndChangesNoBoardText) {
    EXPECT_EQ(panel.Label9->text(), u"01:00");  // from "60" in Edit5, not the stored "0"
    EXPECT_EQ(board.Label13->text(), u"01:00");
    EXPECT_EQ(panel.Label6->text(), u"8:00");  // the game clock shows its stored text until it ticks
    EXPECT_EQ(board.Label6->text(), u"08:00");
    EXPECT_EQ(state.GameSeconds, 480);
    EXPECT_EQ(state.PeriodNumber, 1);
    // The edit boxes hold their own texts; the board keeps its own.
    EXPECT_EQ(panel.Edit1->text(), u"Home team1");
    EXPECT_EQ(board.Label8->text(), u"Home Team");
    EXPECT_EQ(board.Label9->text(), u"Visitor Team");
    EXPECT_EQ(board.Label10->text(), u"Tamsor");
    for (const toolkit::Timer* timer : {&panel.Timer1, &panel.Timer2, &panel.Timer3, &panel.Timer4})
        EXPECT_FALSE(timer->enabled());
}

TEST_F(PanelTest, ShowingThePanelStartsTheGameClockWhichWritesBothWindows) {
    showBoth();
    EXPECT_TRUE(panel.Timer3.enabled());
    EXPECT_FALSE(panel.Timer1.enabled() || panel.Timer2.enabled() || panel.Timer4.enabled());
    ASSERT_TRUE(gameClockTicks()) << "the game clock never ticked";
    if (heldPastSecondTick()) GTEST_SKIP() << "the machine held the test past the game clock's tick";
    EXPECT_EQ(panel.Label6->text(), u"07:59");
    EXPECT_EQ(board.Label6->text(), u"07:59");
}

TEST_F(PanelTest, CounterButtonsChangeBothWindowsLabels) {
    showBoth();
    const struct {
        toolkit::Button* button;
        toolkit::Label* mine;
        toolkit::Label* boards;
        const char16_t* shown;
    } steps[] = {
        {panel.Button1, panel.Label1, board.Label1, u"1"},    {panel.Button1, panel.Label1, board.Label1, u"2"},
        {panel.Button2, panel.Label1, board.Label1, u"1"},    {panel.Button3, panel.Label2, board.Label2, u"1"},
        {panel.Button4, panel.Label2, board.Label2, u"0"},    {panel.Button4, panel.Label2, board.Label2, u"0"},
        {panel.Button14, panel.Label11, board.Label11, u"2"}, {panel.Button15, panel.Label11, board.Label11, u"1"},
        {panel.Button15, panel.Label11, board.Label11, u"0"}, {panel.Button15, panel.Label11, board.Label11, u"0"},
    };
    for (const auto& step : steps) {
        click(step.button);
        EXPECT_EQ(step.mine->text(), step.shown) << toolkit::toUtf8(step.button->caption());
        EXPECT_EQ(step.boards->text(), step.shown) << toolkit::toUtf8(step.button->caption());
    }
    EXPECT_EQ(board.Label1->text(), u"1");  // the other counters kept their values
}

TEST_F(PanelTest, ClockButtonsRunTheirClocks) {
    showBoth();
    click(panel.Button5);  // start 30
    EXPECT_TRUE(panel.Timer1.enabled() && panel.Timer3.enabled() && panel.Timer4.enabled());
    click(panel.Button10);  // reset, under stop 30
    EXPECT_FALSE(panel.Timer1.enabled() || panel.Timer3.enabled() || panel.Timer4.enabled());
    EXPECT_EQ(board.Label4->text(), u"30");
    click(panel.Button6);  // start 20
    click(panel.Button8);  // stop 20
    EXPECT_FALSE(panel.Timer2.enabled());
    click(panel.Button9);  // reset, under stop 20
    EXPECT_EQ(board.Label5->text(), u"20");
    // Reset 8 reloads from Edit4 and stops only the game clock.
    panel.Edit4->setText(u"75");
    click(panel.Button13);
    EXPECT_EQ(board.Label6->text(), u"01:15");
    EXPECT_EQ(state.GameSeconds, 75);
    panel.Edit5->setText(u"5");
    click(panel.Button19);  // reset the minute clock
    EXPECT_EQ(panel.Label9->text(), u"00:05");
    EXPECT_EQ(board.Label13->text(), u"00:05");
}

TEST_F(PanelTest, SpaceAndEnterOnAFocusedButtonClickIt) {
    showBoth();
    ASSERT_TRUE(testsupport::activate(panel));
    EXPECT_TRUE(panel.Button5->hasFocus());  // where the focus starts
    testsupport::keyClick(*panel.Button5, Key::Space);
    EXPECT_TRUE(testsupport::waitFor([&] { return panel.Timer1.enabled(); }));  // a moment after its release
    panel.Button1->setFocus();
    testsupport::keyClick(*panel.Button1, Key::Enter);
    EXPECT_EQ(board.Label1->text(), u"1");
}

TEST_F(PanelTest, TabWalksTheControlsInKeyboardOrderAndWrapsBothWays) {
    showBoth();
    ASSERT_TRUE(testsupport::activate(panel));
    const std::vector<toolkit::Control*> order = {
        panel.Button1,  panel.Button2,  panel.Button3,  panel.Button4,  panel.Button5,  panel.Button6,  panel.Button7,
        panel.Button8,  panel.Button9,  panel.Button10, panel.Button11, panel.Button12, panel.Button13, panel.Button14,
        panel.Button15, panel.Button16, panel.Edit1,    panel.Edit2,    panel.Edit4,    panel.Edit5,    panel.Button17,
        panel.Button18, panel.Button19, panel.Button20, panel.Button21, panel.Edit6,    panel.Button22};
    panel.Button22->setFocus();
    toolkit::Control* focused = panel.Button22;
    for (std::size_t i = 0; i < order.size(); ++i) {
        testsupport::keyClick(*focused, Key::Tab);
        ASSERT_TRUE(order[i]->hasFocus()) << "control " << i << " in keyboard order";
        focused = order[i];
    }
    // Backwards from the first control wraps to the last.
    panel.Button1->setFocus();
    testsupport::keyClick(*panel.Button1, Key::Tab, testsupport::Shift);
    EXPECT_TRUE(panel.Button22->hasFocus());
}

TEST_F(PanelTest, TeamNamesFollowEveryChangeOfTheirBoxes) {
    showBoth();
    testsupport::typeText(*panel.Edit1, u"!");
    EXPECT_EQ(board.Label8->text(), panel.Edit1->text());  // the whole text, not the keystroke
    EXPECT_NE(board.Label8->text(), u"Home Team");

    toolkit::Edit& edit = *panel.Edit2;
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"select all and delete", [&] { edit.selectAll(), edit.del(); }},
        {"paste", [&] { testsupport::setClipboardText(u"Polo & Co"), edit.paste(); }},
        {"cut", [&] { edit.setSelection(0, 5), edit.cut(); }},
        {"undo", [&] { edit.undo(); }},
        {"type", [&] { testsupport::typeText(edit, u"x"); }},
    };
    for (const auto& c : changes) {
        c.change();
        EXPECT_EQ(board.Label9->text(), edit.text()) << c.what;
    }
}

// Whatever the operator pastes reaches the board as it is, drawn cut at its box.
TEST_F(PanelTest, HostileTextsReachTheBoardAsTheyAre) {
    showBoth();
    toolkit::String huge;
    while (huge.size() < (1 << 20)) huge += u"Polo \u200f\u062a\u06cc\u0645 ";
    const struct {
        const char* what;
        toolkit::String text;
    } texts[] = {
        {"control characters", u"A\tB\u0007C\u001bD\rE"},
        {"bidirectional marks", u"\u202eHome\u202c \u200f\u061c"},
        {"a lone surrogate", toolkit::String{char16_t(0xD800), u'x'}},
        {"markup", u"<b>x</b> &amp; <img src=x>"},
        {"a megabyte", huge},
    };
    panel.SetTimerEnabled(match::ClockTimer::Timer3, false);  // its ticks would change the board too
    const raster::Rect box = board.Label8->box();
    const raster::Image before = testsupport::composeWhole(board);
    for (const auto& t : texts) {
        testsupport::setClipboardText(t.text);
        panel.Edit1->selectAll();
        panel.Edit1->paste();
        // Of a text far longer than its box shows, the board keeps the part it shows, as it is.
        const toolkit::String& held = board.Label8->text();
        if (t.text.size() < 1000) {
            ASSERT_EQ(held, t.text) << t.what;
        } else {
            ASSERT_NE(t.text.find(held), toolkit::String::npos) << t.what;
            ASSERT_GE(held.size(), std::size_t(board.Label8->box().width)) << t.what;
        }
        EXPECT_EQ(board.Label8->box(), box) << t.what;
        const raster::Image after = testsupport::composeWhole(board);
        for (int y = 0; y < after.height; ++y)
            for (int x = 0; x < after.width; ++x) {
                if (box.contains(x, y)) continue;
                ASSERT_EQ(after.at(x, y), before.at(x, y)) << t.what << " at " << x << "," << y;
            }
    }
}

// The board's figures, in the same face at their own heights, are checked with the board.
// The game clock's digits start at its box's top row, just below the top edge of its frame.
TEST_F(PanelTest, EveryFigureFitsItsBoxWhole) {
    testsupport::expectFiguresWhole(panel, {{panel.Label1, "88"},
                                            {panel.Label2, "88"},
                                            {panel.Label11, "8"},
                                            {panel.Label4, "30"},
                                            {panel.Label5, "20"},
                                            {panel.Label6, "08:00"},
                                            {panel.Label9, "08:00"}});
}

// A number the minute clock cannot read leaves every clock as it was.
TEST_F(PanelTest, ABadMinuteClockTextShowsTheErrorAndChangesNoClock) {
    showBoth();
    const match::MatchState before = state;
    for (const char* text : {"", "  ", "1.5", "60 ", "0x", "9999999999", "\u0661\u0662"}) {
        panel.Edit5->setText(toolkit::fromUtf8(text));
        SeenBox seen;
        whenBoxOpens([&](const SeenBox& box) {
            seen = box;
            return Key::Enter;
        });
        click(panel.Button19);  // reset the minute clock
        EXPECT_EQ(seen.text, u"'" + toolkit::fromUtf8(text) + u"' is not a valid integer value.") << text;
        EXPECT_EQ(state.MinuteSeconds, before.MinuteSeconds) << text;
        EXPECT_EQ(board.Label13->text(), u"01:00") << text;
    }
}

TEST_F(PanelTest, VenueTitleWaitsForSetNameAndDisplayRefreshesTheMinuteClock) {
    showBoth();
    testsupport::typeText(*panel.Edit6, u" Arena");
    EXPECT_EQ(board.Label10->text(), u"Tamsor");
    click(panel.Button22);
    EXPECT_EQ(board.Label10->text(), panel.Edit6->text());

    board.Label13->setText(u"88:88");
    const match::MatchState before = state;
    click(panel.Button16);
    EXPECT_EQ(board.Label13->text(), u"01:00");
    EXPECT_EQ(state.MinuteSeconds, before.MinuteSeconds);
}

TEST_F(PanelTest, BackgroundButtonsShowAndHideThePhotograph) {
    click(panel.Button21);
    click(panel.Button21);
    EXPECT_FALSE(board.Image2->visible());
    click(panel.Button20);
    EXPECT_TRUE(board.Image2->visible());
}

// What the tick showed is read while the box is still open: closing a box may take a while
// (two seconds under Wine on a bare X server), in which the clock ticks on.
TEST_F(PanelTest, ABadGameClockTextShowsTheErrorWhileTheClocksTickAndChangesNothing) {
    showBoth();
    panel.Edit4->setText(u"<b>x</b>");
    SeenBox seen;
    bool ticked = false, held = false;
    toolkit::String tickedTo;
    int secondsThen = 0;
    whenBoxOpens([&](const SeenBox& box) {
        seen = box;
        ticked = gameClockTicks();
        held = heldPastSecondTick();
        tickedTo = board.Label6->text();
        secondsThen = state.GameSeconds;
        return Key::Enter;
    });
    click(panel.Button13);  // reset 8
    EXPECT_EQ(seen.text, u"'<b>x</b>' is not a valid integer value.");
    EXPECT_TRUE(seen.plainText);
    EXPECT_EQ(seen.caption, toolkit::applicationTitle());
    EXPECT_EQ(seen.icon, SeenBox::Icon::Stop);
    EXPECT_TRUE(ticked);                  // the game clock counted on under the box
    EXPECT_TRUE(panel.Timer3.enabled());  // and still runs
    EXPECT_LT(state.GameSeconds, 480);    // not reloaded once the box was closed either
    if (held) GTEST_SKIP() << "the machine held the test past the game clock's tick";
    EXPECT_EQ(tickedTo, u"07:59");
    EXPECT_EQ(secondsThen, 479);
}

// The panel stays hidden, so that no tick of the game clock comes before the one driven here.
TEST_F(PanelTest, StartEightReloadsTheGameClockOnlyAfterTheNoticeAndItsExpiryWaitsForTheSound) {
    panel.Edit4->setText(u"1");
    SeenBox seen;
    whenBoxOpens([&](const SeenBox& box) {
        seen = box;
        EXPECT_EQ(state.GameSeconds, 480);  // not reloaded while the notice is open
        return Key::Escape;
    });
    click(panel.Button11);  // start 8
    EXPECT_EQ(seen.text, Tbcontrol::makerNoticeText);
    EXPECT_EQ(seen.icon, SeenBox::Icon::None);
    EXPECT_EQ(state.GameSeconds, 1);
    EXPECT_TRUE(panel.Timer3.enabled() && panel.Timer4.enabled());
    match::TickGameClock(state, panel);  // Timer3's handler, a second on
    EXPECT_EQ(sound.played, std::vector{sound::Mode::Waiting});
    EXPECT_EQ(board.Label6->text(), u"00:00");
    EXPECT_FALSE(panel.Timer3.enabled());
}

TEST_F(PanelTest, TheMinuteClockStartsAfterItsNoticeAndStopsBeforeIt) {
    showBoth();
    bool runningInNotice = false;
    whenBoxOpens([&](const SeenBox&) {
        runningInNotice = panel.Timer4.enabled();
        return Key::Escape;
    });
    click(panel.Button17);  // start: the notice comes first, the minute clock after it
    EXPECT_FALSE(runningInNotice);
    EXPECT_TRUE(panel.Timer4.enabled());
    whenBoxOpens([&](const SeenBox&) {
        runningInNotice = panel.Timer4.enabled();
        return Key::Escape;
    });
    runningInNotice = true;
    click(panel.Button18);  // stop
    EXPECT_FALSE(runningInNotice);
}

TEST_F(PanelTest, ClosingThePanelHidesItAndAClickOnTheBoardBringsItBackRunningTheGameClock) {
    showBoth();
    click(panel.Button5);   // start 30
    click(panel.Button12);  // stop 8
    testsupport::closeWindow(panel);
    EXPECT_FALSE(panel.visible());
    EXPECT_TRUE(panel.Timer1.enabled());  // its clocks keep running while it is hidden
    board.clickAt(350, 200);              // the photograph between the figures
    EXPECT_TRUE(panel.visible());
    EXPECT_TRUE(panel.Timer3.enabled());

    // Already visible: only raised, so the stopped game clock stays stopped.
    click(panel.Button12);
    board.clickAt(350, 200);
    EXPECT_FALSE(panel.Timer3.enabled());
}

}  // namespace
