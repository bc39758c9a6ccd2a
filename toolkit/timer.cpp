#include "toolkit/timer.h"

#include <algorithm>

#include "toolkit/guard.h"

namespace toolkit {

namespace {
constexpr std::chrono::milliseconds interval(1000);
}

Timer::Timer() {
    timer_.setSingleShot(true);
    // A coarse timer may fire up to 5% early or late; a clock must not.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        armForNextTick();  // first, so that the handler sees the timer enabled and may disable it
        if (onTimer_) onTimer_();
    });
}

void Timer::setEnabled(bool enabled) {
    if (enabled == timer_.isActive()) return;  // a running timer keeps its phase
    if (enabled) {
        enabledAt_ = Clock::now();
        nextTick_ = 1;
        timer_.start(interval);
    } else {
        timer_.stop();
    }
}

void Timer::armForNextTick() {
    const auto sinceEnabled = Clock::now() - enabledAt_;
    const long long secondsPast = sinceEnabled / interval;
    nextTick_ = std::max(nextTick_ + 1, secondsPast + 1);
    const auto due = nextTick_ * interval - sinceEnabled;
    // Rounded up to whole milliseconds, so that no tick comes before its second.
    timer_.start(std::chrono::ceil<std::chrono::milliseconds>(due));
}

void Timer::setOnTimer(std::function<void()> handler) { onTimer_ = guarded(std::move(handler)); }

}  // namespace toolkit
