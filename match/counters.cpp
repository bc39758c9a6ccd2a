/*
 * Keeps the two scores and the period number in MatchState and mirrors each change to its labels
 * through MatchHost::WriteDisplay. Each press rewrites the text even when a floor or ceiling
 * leaves the value unchanged, so the labels always show the stored number.
 */
#include "match/counters.h"

#include <limits>
#include <string>

namespace match {
namespace {

// A counter pressed past the largest 32-bit value stays there rather than wrapping.
void raise(std::int32_t& counter, DisplayPair pair, MatchHost& host) {
    if (counter < std::numeric_limits<std::int32_t>::max()) ++counter;
    host.WriteDisplay(pair, std::to_string(counter));
}

// Pressing lower at 0 leaves 0 and writes "0" again.
void lower(std::int32_t& counter, DisplayPair pair, MatchHost& host) {
    if (counter > 0) --counter;
    host.WriteDisplay(pair, std::to_string(counter));
}

// Sets the value outright, with no floor or ceiling; only start-up uses it.
void load(std::int32_t& counter, std::int32_t value, DisplayPair pair, MatchHost& host) {
    counter = value;
    host.WriteDisplay(pair, std::to_string(counter));
}

}  // namespace

void InitCounters(MatchState& state, MatchHost& host) {
    load(state.HomeScore, 0, DisplayPair::HomeScore, host);
    load(state.VisitorScore, 0, DisplayPair::VisitorScore, host);
    load(state.PeriodNumber, 1, DisplayPair::PeriodNumber, host);
}

void RaiseHomeScore(MatchState& state, MatchHost& host) { raise(state.HomeScore, DisplayPair::HomeScore, host); }
void LowerHomeScore(MatchState& state, MatchHost& host) { lower(state.HomeScore, DisplayPair::HomeScore, host); }
void RaiseVisitorScore(MatchState& state, MatchHost& host) {
    raise(state.VisitorScore, DisplayPair::VisitorScore, host);
}
void LowerVisitorScore(MatchState& state, MatchHost& host) {
    lower(state.VisitorScore, DisplayPair::VisitorScore, host);
}
void RaisePeriod(MatchState& state, MatchHost& host) { raise(state.PeriodNumber, DisplayPair::PeriodNumber, host); }
void LowerPeriod(MatchState& state, MatchHost& host) { lower(state.PeriodNumber, DisplayPair::PeriodNumber, host); }

}  // namespace match
