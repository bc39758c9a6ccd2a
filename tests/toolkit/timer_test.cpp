#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/event_wait.h"
#include "toolkit/timer.h"

namespace toolkit {
namespace {

using namespace std::chrono_literals;
using testsupport::runEventsFor;

struct TimerTest : ::testing::Test {
    Timer timer;
    int ticks = 0;
    std::chrono::steady_clock::time_point enabledAt;
    TimerTest() {
        timer.setOnTimer([this] { ++ticks; });
    }
    void enable() {
        enabledAt = std::chrono::steady_clock::now();
        timer.setEnabled(true);
    }
    // No tick can have come before a second has passed; past it, a test that waited less
    // was held by the machine.
    long long msSinceEnabled() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - enabledAt)
            .count();
    }
};

TEST_F(TimerTest, EnablingARunningTimerKeepsItsPhase) {
    enable();
    EXPECT_GT(timer.msUntilTick(), 900);
    runEventsFor(300ms);
    timer.setEnabled(true);  // a start button pressed while the clock runs
    const int untilTick = timer.msUntilTick();
    if (msSinceEnabled() >= 1000) GTEST_SKIP() << "the machine held the test past its tick";
    EXPECT_LT(untilTick, 800);
    EXPECT_TRUE(timer.enabled());
}

TEST_F(TimerTest, DisablingStopsAtOnceAndEnablingAgainStartsAFreshSecond) {
    enable();
    runEventsFor(600ms);
    timer.setEnabled(false);
    if (msSinceEnabled() >= 1000) GTEST_SKIP() << "the machine held the test past its tick";
    EXPECT_EQ(timer.msUntilTick(), -1);
    runEventsFor(600ms);  // past the second that was due
    EXPECT_EQ(ticks, 0);
    timer.setEnabled(true);
    EXPECT_GT(timer.msUntilTick(), 900);
}

TEST_F(TimerTest, ABusyProgramGetsOneLateTickThenTicksOnItsGridAgain) {
    enable();
    std::this_thread::sleep_for(std::chrono::milliseconds(2600));  // the thread handles nothing meanwhile
    runEventsFor(200ms);
    const long long sinceEnabled = msSinceEnabled();
    if (sinceEnabled > 2900) GTEST_SKIP() << "the machine was too busy to tell: " << sinceEnabled << " ms";
    EXPECT_EQ(ticks, 1);
    // The next one is due at 3 s from enabling, as it would have been had nothing been late,
    // not a whole second after the late one.
    EXPECT_NEAR(timer.msUntilTick(), 3000 - sinceEnabled, 50);
}

TEST_F(TimerTest, AHandlerThatDisablesItsTimerStopsIt) {
    timer.setOnTimer([this] {
        ++ticks;
        timer.setEnabled(false);  // a clock that has run out
    });
    timer.setEnabled(true);
    runEventsFor(2300ms);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(timer.enabled());
}

}  // namespace
}  // namespace toolkit
