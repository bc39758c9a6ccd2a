/*
 * Runs each clock operation against a RecordingHost and compares the host's log with a table, so
 * the order of reads, writes, timer switches, notices and sounds is checked and not just the end
 * state. The parameterised suites run one table row per test and name each test after its row, so
 * a failure names the operation. The remaining tests cover expiry at zero and at every later tick,
 * negative and hexadecimal loads, a reset while a clock runs, ticks delivered while the notice is
 * open, and loads that throw EConvertError.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "match/clocks.h"
#include "match/counters.h"
#include "recording_host.h"

namespace match {
namespace {

using Calls = std::vector<std::string>;
using Operation = void (*)(MatchState&, MatchHost&);

struct ClocksTest : ::testing::Test {
    MatchState state;
    testsupport::RecordingHost host;

    // Start-up as the panel runs it: created, then shown.
    void startUp() {
        InitClocks(state, host);
        InitCounters(state, host);
        // InitClocks comes before InitCounters, and PanelShown comes last and switches Timer3 on;
        // take() then drops these calls, so a test's log holds only its own steps.
        PanelShown(state, host);
        host.take();
    }
};

struct StepsCase {
    const char* name;
    Operation operation;
    Calls steps;
};

// What a failing test shows of its case.
void PrintTo(const StepsCase& c, std::ostream* out) { *out << c.name; }

// Every operation's calls, in order, from a fresh state with "480" and "60" in the edit boxes.
// clang-format off
const StepsCase stepsCases[] = {
    {"InitClocks", InitClocks,
     {"read Edit4", "read Edit5", "write MinuteSeconds 01:00", "Timer1 off", "Timer2 off", "Timer3 off", "Timer4 off"}},
    {"PanelShown", PanelShown, {"Timer3 on"}},
    {"StartShotClock30", StartShotClock30, {"Timer4 on", "Timer1 on", "Timer3 on"}},
    {"StopShotClock30", StopShotClock30, {"Timer1 off", "Timer4 off", "Timer3 off"}},
    {"ResetShotClock30", ResetShotClock30, {"Timer1 off", "Timer4 off", "Timer3 off", "write Shot30Seconds 30"}},
    {"StartShotClock20", StartShotClock20, {"Timer2 on", "Timer4 on", "Timer3 on"}},
    {"StopShotClock20", StopShotClock20, {"Timer2 off", "Timer4 off", "Timer3 off"}},
    {"ResetShotClock20", ResetShotClock20, {"Timer2 off", "Timer4 off", "Timer3 off", "write Shot20Seconds 20"}},
    {"StartGameClock", StartGameClock, {"notice", "notice closed", "read Edit4", "Timer3 on", "Timer4 on"}},
    {"StopGameClock", StopGameClock, {"Timer3 off", "Timer4 off"}},
    {"ResetGameClock", ResetGameClock, {"read Edit4", "Timer3 off", "write GameSeconds 08:00"}},
    {"StartMinuteClock", StartMinuteClock, {"notice", "notice closed", "Timer4 on"}},
    {"StopMinuteClock", StopMinuteClock, {"Timer4 off", "notice", "notice closed"}},
    {"ResetMinuteClock", ResetMinuteClock, {"read Edit5", "write MinuteSeconds 01:00"}},
};
// clang-format on

struct EachOperation : ClocksTest, ::testing::WithParamInterface<StepsCase> {};

TEST_P(EachOperation, RunsItsStepsInOrder) {
    // Each row runs on a fresh fixture, so the state starts from MatchState's defaults and the
    // host's boxes hold "480" and "60", as the table assumes.
    GetParam().operation(state, host);
    EXPECT_EQ(host.take(), GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(Clocks, EachOperation, ::testing::ValuesIn(stepsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClocksTest, StartUpLeavesOnlyTheGameClockRunning) {
    startUp();
    EXPECT_EQ(host.enabled, (std::map<ClockTimer, bool>{{ClockTimer::Timer1, false},
                                                        {ClockTimer::Timer2, false},
                                                        {ClockTimer::Timer3, true},
                                                        {ClockTimer::Timer4, false}}));
    EXPECT_EQ(state.GameSeconds, 480);
    EXPECT_EQ(state.MinuteSeconds, 60);
    // A single tick from 480 must give 479, shown as "07:59". This shows that start-up loaded
    // GameSeconds from Edit4 and that no reload is still pending.
    TickGameClock(state, host);
    EXPECT_EQ(host.take(), (Calls{"write GameSeconds 07:59"}));
}

TEST_F(ClocksTest, StartsLoadTheShotClocksWithoutWriting) {
    state.Shot30Seconds = 0;
    state.Shot20Seconds = 3;
    // The prior values (0 and 3) are replaced by 30 and 20 with nothing written; the first tick is
    // what puts "29" on the board.
    StartShotClock30(state, host);
    StartShotClock20(state, host);
    EXPECT_EQ(state.Shot30Seconds, 30);
    EXPECT_EQ(state.Shot20Seconds, 20);
    TickShotClock30(state, host);
    EXPECT_EQ(host.shown[DisplayPair::Shot30Seconds], "29");
}

struct ExpiryCase {
    const char* name;
    Operation tick;
    std::int32_t MatchState::*field;
    Calls atOne;   // the tick from 2 to 1
    Calls atZero;  // the tick from 1 to 0, and every tick at 0 after it
};

void PrintTo(const ExpiryCase& c, std::ostream* out) { *out << c.name; }

// clang-format off
const ExpiryCase expiryCases[] = {
    {"ShotClock30", TickShotClock30, &MatchState::Shot30Seconds, {"write Shot30Seconds 1"},
     {"write Shot30Seconds 0", "Timer4 off", "sound Background", "Timer1 off"}},
    {"ShotClock20", TickShotClock20, &MatchState::Shot20Seconds, {"write Shot20Seconds 1"},
     {"write Shot20Seconds 0", "sound Background", "Timer2 off"}},
    // 00:01 stays on the board while the sound plays.
    {"GameClock", TickGameClock, &MatchState::GameSeconds, {"write GameSeconds 00:01"},
     {"sound Waiting", "Timer3 off", "write GameSeconds 00:00"}},
    {"MinuteClock", TickMinuteClock, &MatchState::MinuteSeconds, {"write MinuteSeconds 00:01"},
     {"write MinuteSeconds 00:00"}},
};
// clang-format on

struct EachTick : ClocksTest, ::testing::WithParamInterface<ExpiryCase> {};

// Starts at 2, so the first tick writes 1 and the second reaches 0 and expires. A third tick at 0
// repeats exactly the same expiry calls instead of going below zero.
TEST_P(EachTick, CountsDownExpiresAtZeroAndAgainAtEveryLaterTick) {
    const ExpiryCase& c = GetParam();
    state.*c.field = 2;
    c.tick(state, host);
    EXPECT_EQ(host.take(), c.atOne);
    c.tick(state, host);
    EXPECT_EQ(host.take(), c.atZero);
    c.tick(state, host);
    EXPECT_EQ(host.take(), c.atZero);
    EXPECT_EQ(state.*c.field, 0);
}

INSTANTIATE_TEST_SUITE_P(Clocks, EachTick, ::testing::ValuesIn(expiryCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClocksTest, NegativeSecondsLoadAsZero) {
    // "-5" loads as 0 and shows 00:00, so the first tick expires the game clock at once with the
    // waiting sound. Timer4, which StartGameClock switched on, stays on because this expiry
    // switches off only Timer3.
    host.edit4 = "-5";
    ResetGameClock(state, host);
    EXPECT_EQ(host.shown[DisplayPair::GameSeconds], "00:00");
    StartGameClock(state, host);
    host.take();
    TickGameClock(state, host);
    EXPECT_EQ(host.take(), (Calls{"sound Waiting", "Timer3 off", "write GameSeconds 00:00"}));
    EXPECT_TRUE(host.enabled[ClockTimer::Timer4]);
}

TEST_F(ClocksTest, LoadsAcceptTheIntegerSyntax) {
    // " 480" shows that a leading blank is allowed, and "$1E0" is hexadecimal for 480. "6000"
    // gives "100:00" because minutes are not capped at two digits.
    const std::pair<const char*, const char*> cases[] = {{" 480", "08:00"}, {"$1E0", "08:00"}, {"6000", "100:00"}};
    for (auto [typed, shown] : cases) {
        host.edit4 = typed;
        ResetGameClock(state, host);
        EXPECT_EQ(host.shown[DisplayPair::GameSeconds], shown) << typed;
    }
}

TEST_F(ClocksTest, ResetMinuteClockWhileRunningContinuesFromTheNewValue) {
    startUp();
    StartMinuteClock(state, host);
    // Reloading to 90 while the clock runs shows "01:30", the next tick counts down from there to
    // "01:29", and Timer4 is left running.
    host.edit5 = "90";
    ResetMinuteClock(state, host);
    EXPECT_EQ(host.shown[DisplayPair::MinuteSeconds], "01:30");
    TickMinuteClock(state, host);
    EXPECT_EQ(host.shown[DisplayPair::MinuteSeconds], "01:29");
    EXPECT_TRUE(host.enabled[ClockTimer::Timer4]);
}

TEST_F(ClocksTest, StartGameClockReloadsOverTicksHandledDuringTheNotice) {
    startUp();
    // These two ticks arrive while the notice is open, as they would from its nested event loop,
    // and count 480 down to 478. The load that follows the notice sets the value back to 480.
    host.whileNoticeOpen = [&] {
        TickGameClock(state, host);
        TickGameClock(state, host);
    };
    StartGameClock(state, host);
    EXPECT_EQ(host.take(), (Calls{"notice", "write GameSeconds 07:59", "write GameSeconds 07:58", "notice closed",
                                  "read Edit4", "Timer3 on", "Timer4 on"}));
    EXPECT_EQ(state.GameSeconds, 480);
}

// A bad edit box ends the operation at the load; what came before stays done.
const StepsCase failedLoadCases[] = {
    {"StartGameClock", StartGameClock, {"notice", "notice closed", "read Edit4"}},
    {"ResetGameClock", ResetGameClock, {"read Edit4"}},
    {"ResetMinuteClock", ResetMinuteClock, {"read Edit5"}},
};

struct EachFailedLoad : ClocksTest, ::testing::WithParamInterface<StepsCase> {};

TEST_P(EachFailedLoad, ChangesNothing) {
    startUp();
    // One tick first moves GameSeconds to 479, away from the 480 that a load would give, so that
    // any partial load would show up in the comparison.
    TickGameClock(state, host);
    host.take();
    const MatchState before = state;
    const auto timersBefore = host.enabled;
    // A trailing blank, a clock-style "8:00" and an empty box each throw. The log ends at the
    // read, and the seconds and timers stay exactly as they were before.
    for (const char* typed : {"480 ", "8:00", ""}) {
        host.edit4 = host.edit5 = typed;
        const std::string message = "'" + std::string(typed) + "' is not a valid integer value";
        // The exception's message must equal the text quoted in single quotes and followed by the
        // fixed phrase.
        EXPECT_THAT([&] { GetParam().operation(state, host); }, ::testing::ThrowsMessage<EConvertError>(message));
        EXPECT_EQ(host.take(), GetParam().steps);
        EXPECT_EQ(state.GameSeconds, before.GameSeconds);
        EXPECT_EQ(state.MinuteSeconds, before.MinuteSeconds);
        EXPECT_EQ(host.enabled, timersBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(Clocks, EachFailedLoad, ::testing::ValuesIn(failedLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace match
