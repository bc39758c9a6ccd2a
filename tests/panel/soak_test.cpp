// A match day through the real panel and board: every clock ticks a day of seconds and
// every control is used thousands of times. MARVOLT_SOAK_TICKS (per clock) and
// MARVOLT_SOAK_USES (per control) shorten the day where the build runs slowly.
#include <gtest/gtest.h>

#include <cstdlib>

#include "match/match_state.h"
#include "scoreboard/scoreboard.h"
#include "sound/expiry_sound.h"
#include "tests/panel/soak_driver.h"
#include "tests/panel/watched_panel.h"

namespace {

soak::Plan plan() {
    soak::Plan plan;
    if (const char* ticks = std::getenv("MARVOLT_SOAK_TICKS")) plan.ticksPerClock = std::atoi(ticks);
    if (const char* uses = std::getenv("MARVOLT_SOAK_USES")) plan.usesPerControl = std::atoi(uses);
    return plan;
}

TEST(MatchDayTest, BothWindowsShowWhatTheMatchLogicSaysAllDay) {
    Tscorboard board;
    match::MatchState state;
    sound::SilentSound sound;
    WatchedPanel panel{board, state, sound};
    const soak::Plan day = plan();
    soak::MatchDay soak(panel, board, state, day);
    while (soak.run(10'000)) {
    }
    for (const std::string& fault : soak.faults()) ADD_FAILURE() << fault;
    EXPECT_EQ(soak.faultCount(), 0u);
    for (soak::Clock clock : {soak::Clock::Shot30, soak::Clock::Shot20, soak::Clock::Game, soak::Clock::Minute})
        EXPECT_EQ(soak.ticks(clock), std::size_t(day.ticksPerClock));
    EXPECT_GE(soak.uses(), 27u * std::size_t(day.usesPerControl));  // 22 buttons and 5 edit boxes
    EXPECT_GT(soak.boxesClosed(), std::size_t(day.usesPerControl));
}

}  // namespace
