#include <QTimer>

#include "toolkit/timer.h"

namespace toolkit {

struct Timer::Native {
    QTimer timer;  // single-shot, armed again for each tick before its handler runs
};

Timer::Timer() : native_(std::make_unique<Native>()) {
    native_->timer.setSingleShot(true);
    // A coarse timer may fire up to 5% early or late; a clock must not.
    native_->timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&native_->timer, &QTimer::timeout, [this] { tick(); });
}

Timer::~Timer() = default;

bool Timer::enabled() const { return native_->timer.isActive(); }
int Timer::msUntilTick() const { return native_->timer.remainingTime(); }
void Timer::arm(std::chrono::milliseconds due) { native_->timer.start(due); }
void Timer::disarm() { native_->timer.stop(); }

}  // namespace toolkit
