#pragma once
// The two scores and the period number: raised or lowered by one, never below 0.

#include "match/match_host.h"
#include "match/match_state.h"

namespace match {

// Sets 0, 0 and 1 and writes them, home score first.
void InitCounters(MatchState& state, MatchHost& host);

void RaiseHomeScore(MatchState& state, MatchHost& host);
void LowerHomeScore(MatchState& state, MatchHost& host);
void RaiseVisitorScore(MatchState& state, MatchHost& host);
void LowerVisitorScore(MatchState& state, MatchHost& host);
void RaisePeriod(MatchState& state, MatchHost& host);
void LowerPeriod(MatchState& state, MatchHost& host);

}  // namespace match
