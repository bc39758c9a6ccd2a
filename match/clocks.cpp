/*
 * Runs the four countdown clocks on MatchState's seconds fields through MatchHost. Start, Stop and
 * Reset switch timers on and off and reload seconds from the edit boxes. Each Tick function,
 * called when its timer fires, takes one second off and writes the new text. Timer1 drives the
 * 30-second clock, Timer2 the 20-second clock, Timer3 the game clock and Timer4 the minute clock,
 * so several buttons switch timers that belong to other clocks.
 */
#include "match/clocks.h"

#include <string>

#include "match/clock_text.h"

namespace match {
namespace {

void enable(MatchHost& host, ClockTimer timer) { host.SetTimerEnabled(timer, true); }
void disable(MatchHost& host, ClockTimer timer) { host.SetTimerEnabled(timer, false); }

// Every decrement is floored, so a clock already at 0 stays there and expires again.
std::int32_t countDown(std::int32_t& seconds) {
    if (seconds > 0) --seconds;
    return seconds;
}

}  // namespace

// An EConvertError from textToInt32 passes to the caller unchanged; "-5" gives 0, and "$1E0" gives
// 480.
std::int32_t LoadSeconds(MatchHost& host, SecondsEdit edit) {
    const std::int32_t value = textToInt32(host.ReadEditText(edit));
    return value < 0 ? 0 : value;
}

// Only the minute pair is written here; the game pair keeps its label's own text until a tick or a
// reset writes it.
void InitClocks(MatchState& state, MatchHost& host) {
    state.GameSeconds = LoadSeconds(host, SecondsEdit::Edit4);
    state.MinuteSeconds = LoadSeconds(host, SecondsEdit::Edit5);
    host.WriteDisplay(DisplayPair::MinuteSeconds, FormatClockText(state.MinuteSeconds));
    for (const ClockTimer timer : allClockTimers) disable(host, timer);
}

void PanelShown(MatchState&, MatchHost& host) { enable(host, ClockTimer::Timer3); }

// Each start sets a fresh 30, so pressing start while the clock runs begins again rather than
// resuming; nothing is written until the first tick shows 29.
void StartShotClock30(MatchState& state, MatchHost& host) {
    state.Shot30Seconds = 30;
    enable(host, ClockTimer::Timer4);
    enable(host, ClockTimer::Timer1);
    enable(host, ClockTimer::Timer3);
}

void StopShotClock30(MatchState&, MatchHost& host) {
    disable(host, ClockTimer::Timer1);
    disable(host, ClockTimer::Timer4);
    disable(host, ClockTimer::Timer3);
}

void ResetShotClock30(MatchState& state, MatchHost& host) {
    state.Shot30Seconds = 30;
    StopShotClock30(state, host);
    host.WriteDisplay(DisplayPair::Shot30Seconds, std::to_string(state.Shot30Seconds));
}

void StartShotClock20(MatchState& state, MatchHost& host) {
    state.Shot20Seconds = 20;
    enable(host, ClockTimer::Timer2);
    enable(host, ClockTimer::Timer4);
    enable(host, ClockTimer::Timer3);
}

void StopShotClock20(MatchState&, MatchHost& host) {
    disable(host, ClockTimer::Timer2);
    disable(host, ClockTimer::Timer4);
    disable(host, ClockTimer::Timer3);
}

void ResetShotClock20(MatchState& state, MatchHost& host) {
    state.Shot20Seconds = 20;
    StopShotClock20(state, host);
    host.WriteDisplay(DisplayPair::Shot20Seconds, std::to_string(state.Shot20Seconds));
}

// Because Edit4 is reloaded on every start, a stopped game clock restarts from the box's value
// rather than resuming; if the box is not an integer, LoadSeconds throws and neither timer is
// enabled.
void StartGameClock(MatchState& state, MatchHost& host) {
    host.ShowMakerNotice();
    // Ticks handled while the notice was open may have lowered the clock; the load replaces that.
    state.GameSeconds = LoadSeconds(host, SecondsEdit::Edit4);
    enable(host, ClockTimer::Timer3);
    enable(host, ClockTimer::Timer4);
}

void StopGameClock(MatchState&, MatchHost& host) {
    disable(host, ClockTimer::Timer3);
    disable(host, ClockTimer::Timer4);
}

// Only Timer3 is disabled, so a running minute clock keeps going through a game reset.
void ResetGameClock(MatchState& state, MatchHost& host) {
    state.GameSeconds = LoadSeconds(host, SecondsEdit::Edit4);
    disable(host, ClockTimer::Timer3);
    host.WriteDisplay(DisplayPair::GameSeconds, FormatClockText(state.GameSeconds));
}

// Nothing is reloaded, so the minute clock resumes from the seconds it had.
void StartMinuteClock(MatchState&, MatchHost& host) {
    host.ShowMakerNotice();
    enable(host, ClockTimer::Timer4);
}

void StopMinuteClock(MatchState&, MatchHost& host) {
    // Stopped before the notice, so the minute clock does not tick while it is open.
    disable(host, ClockTimer::Timer4);
    host.ShowMakerNotice();
}

// The timer is left alone, so a running minute clock carries on from the reloaded value.
void ResetMinuteClock(MatchState& state, MatchHost& host) {
    state.MinuteSeconds = LoadSeconds(host, SecondsEdit::Edit5);
    host.WriteDisplay(DisplayPair::MinuteSeconds, FormatClockText(state.MinuteSeconds));
}

// At 0 the minute timer stops before the sound while the game timer keeps running; Background
// returns at once, so Timer1 is disabled in the same tick.
void TickShotClock30(MatchState& state, MatchHost& host) {
    const std::int32_t left = countDown(state.Shot30Seconds);
    host.WriteDisplay(DisplayPair::Shot30Seconds, std::to_string(left));
    if (left != 0) return;
    disable(host, ClockTimer::Timer4);
    host.PlayExpirySound(SoundMode::Background);
    disable(host, ClockTimer::Timer1);
}

// Unlike the 30-second clock, expiry stops only Timer2; the minute and game timers keep running.
void TickShotClock20(MatchState& state, MatchHost& host) {
    const std::int32_t left = countDown(state.Shot20Seconds);
    host.WriteDisplay(DisplayPair::Shot20Seconds, std::to_string(left));
    if (left != 0) return;
    host.PlayExpirySound(SoundMode::Background);
    disable(host, ClockTimer::Timer2);
}

void TickGameClock(MatchState& state, MatchHost& host) {
    const std::int32_t left = countDown(state.GameSeconds);
    // From GameSeconds 1, left is 0 and the text is "00:00", which is written only after the
    // Waiting sound and the Timer3 disable.
    const std::string text = FormatClockText(left);
    // The last second stays on the board while the sound plays; 00:00 comes after it.
    if (left == 0) {
        host.PlayExpirySound(SoundMode::Waiting);
        disable(host, ClockTimer::Timer3);
    }
    host.WriteDisplay(DisplayPair::GameSeconds, text);
}

// Its timer is never disabled here, so at 0 it keeps writing "00:00" on every tick until stopped.
void TickMinuteClock(MatchState& state, MatchHost& host) {
    host.WriteDisplay(DisplayPair::MinuteSeconds, FormatClockText(countDown(state.MinuteSeconds)));
}

}  // namespace match
