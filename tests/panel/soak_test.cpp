// A match day through the real panel and board: every clock ticks a day of seconds and
// every control is used thousands of times. MARVOLT_SOAK_TICKS (per clock) and
// MARVOLT_SOAK_USES (per control) shorten the day where the build runs slowly.
#include <gtest/gtest.h>

#include <cstdlib>

#include "match/match_host.h"
#include "match/match_state.h"
#include "scoreboard/scoreboard.h"
#include "sound/expiry_sound.h"
#include "tests/support/soak_driver.h"
#include "tests/support/watched_panel.h"
#include "toolkit/qt/widgets.h"

namespace {

using testsupport::MatchDay;

testsupport::Plan plan() {
    testsupport::Plan plan;
    if (const char* ticks = std::getenv("MARVOLT_SOAK_TICKS")) plan.ticksPerClock = std::atoi(ticks);
    if (const char* uses = std::getenv("MARVOLT_SOAK_USES")) plan.usesPerControl = std::atoi(uses);
    return plan;
}

TEST(MatchDayTest, BothWindowsShowWhatTheMatchLogicSaysAllDay) {
    Tscorboard board;
    match::MatchState state;
    sound::SilentSound sound;
    testsupport::WatchedPanel panel{board, state, sound};
    const testsupport::Plan day = plan();
    MatchDay soak(panel, board, state, day);
    while (soak.run(10'000)) {
    }
    for (const std::string& fault : soak.faults()) ADD_FAILURE() << fault;
    EXPECT_EQ(soak.faultCount(), 0u);
    for (const match::ClockTimer clock : match::allClockTimers)
        EXPECT_EQ(soak.ticks(clock), std::size_t(day.ticksPerClock));
    // Every widget of the panel is a button or an edit box, and each took its share.
    std::size_t controls = 0;
    for (const QWidget* control : toolkit::qt::widget(panel).findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->isWindow()) continue;  // a message box on its way out
        ++controls;
        EXPECT_GE(soak.uses(control), std::size_t(day.usesPerControl)) << MatchDay::controlName(control);
    }
    EXPECT_GT(controls, 0u);
    EXPECT_GT(soak.boxesClosed(), std::size_t(day.usesPerControl));
}

}  // namespace
