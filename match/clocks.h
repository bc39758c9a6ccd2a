#pragma once
// The four countdown clocks: two shot clocks, the game clock and the minute clock.
// A clock runs while its timer is enabled; starting or stopping a shot clock also
// starts or stops the game and minute clocks.

#include <cstdint>

#include "match/int_conversion.h"
#include "match/match_host.h"
#include "match/match_state.h"

namespace match {

// The seconds typed in an edit box, a negative number raised to 0. Throws EConvertError.
std::int32_t LoadSeconds(MatchHost& host, SecondsEdit edit);

// Start-up: loads both edit boxes, shows the minute clock and stops every timer.
void InitClocks(MatchState& state, MatchHost& host);
// Each time the panel becomes visible the game clock runs.
void PanelShown(MatchState& state, MatchHost& host);

void StartShotClock30(MatchState& state, MatchHost& host);
void StopShotClock30(MatchState& state, MatchHost& host);
void ResetShotClock30(MatchState& state, MatchHost& host);
void StartShotClock20(MatchState& state, MatchHost& host);
void StopShotClock20(MatchState& state, MatchHost& host);
void ResetShotClock20(MatchState& state, MatchHost& host);
void StartGameClock(MatchState& state, MatchHost& host);
void StopGameClock(MatchState& state, MatchHost& host);
void ResetGameClock(MatchState& state, MatchHost& host);
void StartMinuteClock(MatchState& state, MatchHost& host);
void StopMinuteClock(MatchState& state, MatchHost& host);
void ResetMinuteClock(MatchState& state, MatchHost& host);

// One second off the clock, floored at 0. At 0 the shot clocks and the game clock
// expire with the sound; the minute clock runs on at 00:00.
void TickShotClock30(MatchState& state, MatchHost& host);
void TickShotClock20(MatchState& state, MatchHost& host);
void TickGameClock(MatchState& state, MatchHost& host);
void TickMinuteClock(MatchState& state, MatchHost& host);

}  // namespace match
