/*
 * Checks the score and period counters through a RecordingHost. InitCounters must reset the values
 * and write 0, 0 and 1 in that order. One parameterised suite runs the same raise and lower checks
 * on the home, visitor and period counters, reaching each field through a member pointer and
 * expecting writes only to that counter's pair. Further tests check that the counters stay
 * independent and how the period behaves after start-up.
 */
#include <gtest/gtest.h>

#include <limits>

#include "match/counters.h"
#include "recording_host.h"

namespace match {
namespace {

using Calls = std::vector<std::string>;

struct CountersTest : ::testing::Test {
    MatchState state;
    testsupport::RecordingHost host;
};

TEST_F(CountersTest, InitWritesZeroZeroOneInOrder) {
    state.HomeScore = 5;
    state.VisitorScore = 6;
    state.PeriodNumber = 7;
    InitCounters(state, host);
    EXPECT_EQ(host.take(), (Calls{"write HomeScore 0", "write VisitorScore 0", "write PeriodNumber 1"}));
    EXPECT_EQ(state.HomeScore, 0);
    EXPECT_EQ(state.VisitorScore, 0);
    EXPECT_EQ(state.PeriodNumber, 1);
}

using Operation = void (*)(MatchState&, MatchHost&);

struct CounterCase {
    const char* name;
    Operation raise;
    Operation lower;
    std::int32_t MatchState::*field;
    const char* pair;
};

// What a failing test shows of its case.
void PrintTo(const CounterCase& c, std::ostream* out) { *out << c.name; }

const CounterCase counterCases[] = {
    {"Home", RaiseHomeScore, LowerHomeScore, &MatchState::HomeScore, "HomeScore"},
    {"Visitor", RaiseVisitorScore, LowerVisitorScore, &MatchState::VisitorScore, "VisitorScore"},
    {"Period", RaisePeriod, LowerPeriod, &MatchState::PeriodNumber, "PeriodNumber"},
};

struct EachCounter : CountersTest, ::testing::WithParamInterface<CounterCase> {};

TEST_P(EachCounter, RaisesWithoutWidthLimitAndWritesOnlyItsPair) {
    const CounterCase& c = GetParam();
    // Raising from 9 gives "10" and from 99 gives "100", so no width limit applies, and each raise
    // writes only its own pair, once.
    for (auto [from, text] : {std::pair{0, "1"}, {9, "10"}, {99, "100"}}) {
        state.*c.field = from;
        c.raise(state, host);
        EXPECT_EQ(host.take(), (Calls{std::string("write ") + c.pair + " " + text}));
    }
}

TEST_P(EachCounter, LowerStopsAtZeroAndStillWrites) {
    const CounterCase& c = GetParam();
    state.*c.field = 1;
    // Lowering from 1 gives 0. A second lower stays at 0 but still writes "0", so the board is
    // rewritten even when nothing changes.
    c.lower(state, host);
    c.lower(state, host);
    EXPECT_EQ(state.*c.field, 0);
    const std::string write = std::string("write ") + c.pair + " 0";
    EXPECT_EQ(host.take(), (Calls{write, write}));
}

TEST_P(EachCounter, RaiseAtTheLargestValueStaysThere) {
    const CounterCase& c = GetParam();
    state.*c.field = std::numeric_limits<std::int32_t>::max();
    // At the int32 maximum a raise leaves the value where it is instead of wrapping to a negative
    // number, and still writes "2147483647".
    c.raise(state, host);
    EXPECT_EQ(state.*c.field, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(host.take(), (Calls{std::string("write ") + c.pair + " 2147483647"}));
}

INSTANTIATE_TEST_SUITE_P(Counters, EachCounter, ::testing::ValuesIn(counterCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CountersTest, CountersAreIndependent) {
    InitCounters(state, host);
    for (int i = 0; i < 3; ++i) RaiseHomeScore(state, host);
    LowerHomeScore(state, host);
    EXPECT_EQ(host.shown[DisplayPair::HomeScore], "2");
    EXPECT_EQ(host.shown[DisplayPair::VisitorScore], "0");
    EXPECT_EQ(host.shown[DisplayPair::PeriodNumber], "1");
    EXPECT_EQ(state.VisitorScore, 0);
    EXPECT_EQ(state.PeriodNumber, 1);
}

TEST_F(CountersTest, FirstPeriodChangesAfterStartUp) {
    // InitCounters resets the period to 1, so a raise shows 2. After a second init, a lower shows
    // 0, which means the period itself can reach zero.
    InitCounters(state, host);
    RaisePeriod(state, host);
    EXPECT_EQ(host.shown[DisplayPair::PeriodNumber], "2");
    InitCounters(state, host);
    LowerPeriod(state, host);
    EXPECT_EQ(host.shown[DisplayPair::PeriodNumber], "0");
}

}  // namespace
}  // namespace match
