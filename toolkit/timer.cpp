#include "toolkit/timer.h"

#include "toolkit/guard.h"

namespace toolkit {

Timer::Timer() {
    timer_.setInterval(1000);
    // A coarse timer may fire up to 5% early or late; a clock must not.
    timer_.setTimerType(Qt::PreciseTimer);
}

void Timer::setEnabled(bool enabled) {
    if (enabled == timer_.isActive()) return;  // QTimer::start would restart the period
    if (enabled) {
        timer_.start();
    } else {
        timer_.stop();
    }
}

void Timer::setOnTimer(std::function<void()> handler) {
    QObject::disconnect(&timer_, &QTimer::timeout, nullptr, nullptr);
    QObject::connect(&timer_, &QTimer::timeout, guarded(std::move(handler)));
}

}  // namespace toolkit
