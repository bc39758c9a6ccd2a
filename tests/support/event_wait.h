#pragma once
// Lets the window system's events run on this thread for a while, as the program's event loop
// would: timers tick, boxes open and close. Each face's tests have it over their own system.

#include <chrono>

namespace testsupport {

void runEventsFor(std::chrono::milliseconds time);

}  // namespace testsupport
