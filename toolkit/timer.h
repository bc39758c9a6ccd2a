#pragma once
// A one-second timer. Enabling a running timer keeps its phase, so a button that starts
// a clock already running never costs it part of a second; disabling stops it at once.
// A tick that falls due while the program is busy comes once, as soon as it is free, and
// the ticks after it fall on the timer's grid again: whole seconds from when it was enabled.

#include <QTimer>
#include <chrono>
#include <functional>

namespace toolkit {

class Timer {
public:
    Timer();

    bool enabled() const { return timer_.isActive(); }
    void setEnabled(bool enabled);
    // Milliseconds until the next tick is due; -1 while disabled.
    int msUntilTick() const { return timer_.remainingTime(); }
    // Runs through the error guard on every tick.
    void setOnTimer(std::function<void()> handler);

private:
    using Clock = std::chrono::steady_clock;

    // Arms the timer for the next second of the grid still ahead, at least the one after
    // the tick just due.
    void armForNextTick();

    QTimer timer_;  // single-shot, armed again for each tick before its handler runs
    std::function<void()> onTimer_;
    Clock::time_point enabledAt_;
    long long nextTick_ = 0;  // the number of whole seconds from enabledAt_ of the tick due next
};

}  // namespace toolkit
