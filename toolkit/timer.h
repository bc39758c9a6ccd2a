#pragma once
// A one-second timer. Enabling a running timer keeps its phase, so a button that starts
// a clock already running never costs it part of a second; disabling stops it at once.
// A tick that falls due while the program is busy comes once, as soon as it is free.

#include <QTimer>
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
    QTimer timer_;
};

}  // namespace toolkit
