#pragma once
// How the match logic reaches the windows. The control panel implements it;
// nothing in match/ knows that a window exists.

#include <string>

#include "match/every_value.h"

namespace match {

// A panel label and a board label that always receive the same text, panel label first.
// Each enum that is counted or walked has the list of all its values beside it, which the
// static_assert holds to the enum (match/every_value.h).
enum class DisplayPair {
    HomeScore,
    VisitorScore,
    PeriodNumber,
    Shot30Seconds,
    Shot20Seconds,
    GameSeconds,
    MinuteSeconds
};
inline constexpr DisplayPair allDisplayPairs[] = {
    DisplayPair::HomeScore,     DisplayPair::VisitorScore, DisplayPair::PeriodNumber,  DisplayPair::Shot30Seconds,
    DisplayPair::Shot20Seconds, DisplayPair::GameSeconds,  DisplayPair::MinuteSeconds,
};
namespace detail {
constexpr bool named(DisplayPair pair) {
    switch (pair) {
    case DisplayPair::HomeScore:
    case DisplayPair::VisitorScore:
    case DisplayPair::PeriodNumber:
    case DisplayPair::Shot30Seconds:
    case DisplayPair::Shot20Seconds:
    case DisplayPair::GameSeconds:
    case DisplayPair::MinuteSeconds:
        return true;
    }
    return false;
}
}  // namespace detail
static_assert(listsEveryValue(allDisplayPairs, detail::named), "allDisplayPairs must list every DisplayPair, in order");

// Timer1: 30-second shot clock, Timer2: 20-second shot clock, Timer3: game clock, Timer4: minute clock.
enum class ClockTimer { Timer1, Timer2, Timer3, Timer4 };
inline constexpr ClockTimer allClockTimers[] = {ClockTimer::Timer1, ClockTimer::Timer2, ClockTimer::Timer3,
                                                ClockTimer::Timer4};
namespace detail {
constexpr bool named(ClockTimer timer) {
    switch (timer) {
    case ClockTimer::Timer1:
    case ClockTimer::Timer2:
    case ClockTimer::Timer3:
    case ClockTimer::Timer4:
        return true;
    }
    return false;
}
}  // namespace detail
static_assert(listsEveryValue(allClockTimers, detail::named), "allClockTimers must list every ClockTimer, in order");

// Edit4 holds the game clock's seconds, Edit5 the minute clock's.
enum class SecondsEdit { Edit4, Edit5 };

// Background returns at once and stays silent on failure; Waiting returns when the sound has ended.
enum class SoundMode { Background, Waiting };

class MatchHost {
public:
    virtual ~MatchHost() = default;
    virtual void WriteDisplay(DisplayPair pair, const std::string& text) = 0;  // UTF-8
    // Enabling an enabled timer keeps its phase; disabling a disabled one does nothing.
    virtual void SetTimerEnabled(ClockTimer timer, bool enabled) = 0;
    virtual std::string ReadEditText(SecondsEdit edit) = 0;  // UTF-8
    // Modal: returns once the operator has closed it; running clocks keep ticking meanwhile.
    virtual void ShowMakerNotice() = 0;
    virtual void PlayExpirySound(SoundMode mode) = 0;
};

}  // namespace match
