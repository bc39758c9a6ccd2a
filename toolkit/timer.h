#pragma once
// A one-second timer. Enabling a running timer keeps its phase, so a button that starts
// a clock already running never costs it part of a second; disabling stops it at once.
// A tick that falls due while the program is busy comes once, as soon as it is free, and
// the ticks after it fall on the timer's grid again: whole seconds from when it was enabled.

#include <chrono>
#include <functional>
#include <memory>

namespace toolkit {

class Timer {
public:
    Timer();
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    bool enabled() const;
    void setEnabled(bool enabled);
    // Milliseconds until the next tick is due; -1 while disabled.
    int msUntilTick() const;
    // Runs through the error guard on every tick.
    void setOnTimer(std::function<void()> handler);

private:
    using Clock = std::chrono::steady_clock;

    // The window system's timer: armed once for each tick, precise to the millisecond.
    void arm(std::chrono::milliseconds due);
    void disarm();
    // What the window system's timer runs when it fires: arms it for the next second of the
    // grid still ahead, at least the one after the tick just due, then runs the handler.
    void tick();

    struct Native;
    std::unique_ptr<Native> native_;
    std::function<void()> onTimer_;
    Clock::time_point enabledAt_;
    long long nextTick_ = 0;  // the number of whole seconds from enabledAt_ of the tick due next
};

}  // namespace toolkit
