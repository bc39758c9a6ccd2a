#include "toolkit/timer.h"

#include <algorithm>

#include "toolkit/guard.h"

namespace toolkit {

namespace {
constexpr std::chrono::milliseconds interval(1000);
}

void Timer::setEnabled(bool enabled) {
    if (enabled == this->enabled()) return;  // a running timer keeps its phase
    if (enabled) {
        enabledAt_ = Clock::now();
        nextTick_ = 1;
        arm(interval);
    } else {
        disarm();
    }
}

void Timer::tick() {
    const auto sinceEnabled = Clock::now() - enabledAt_;
    const long long secondsPast = sinceEnabled / interval;
    nextTick_ = std::max(nextTick_ + 1, secondsPast + 1);
    const auto due = nextTick_ * interval - sinceEnabled;
    // Rounded up to whole milliseconds, so that no tick comes before its second. Armed
    // first, so that the handler sees the timer enabled and may disable it.
    arm(std::chrono::ceil<std::chrono::milliseconds>(due));
    if (onTimer_) onTimer_();
}

void Timer::setOnTimer(std::function<void()> handler) { onTimer_ = guarded(std::move(handler)); }

}  // namespace toolkit
