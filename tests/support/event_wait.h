#pragma once
// Lets the window system's events run on this thread for a while, as the program's event loop
// would: timers tick, boxes open and close. Each face's tests have it over their own system.

#include <chrono>
#include <functional>

namespace testsupport {

void runEventsFor(std::chrono::milliseconds time);

// Lets events run until `condition` holds, for `timeout` at most; whether it came to hold.
inline bool waitFor(const std::function<bool()>& condition,
                    std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        runEventsFor(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace testsupport
