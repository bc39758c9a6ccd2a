#pragma once
// How the match logic reaches the windows. The control panel implements it;
// nothing in match/ knows that a window exists.

#include <string>

namespace match {

// A panel label and a board label that always receive the same text, panel label first.
enum class DisplayPair { HomeScore, VisitorScore, PeriodNumber, Shot30Seconds, Shot20Seconds, GameSeconds, MinuteSeconds };

// Timer1: 30-second shot clock, Timer2: 20-second shot clock, Timer3: game clock, Timer4: minute clock.
enum class ClockTimer { Timer1, Timer2, Timer3, Timer4 };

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
