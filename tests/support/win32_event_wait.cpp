/*
 * Runs this thread's Win32 message loop for the given time, dispatching each queued message and
 * sleeping until input arrives or the time runs out; zero time drains the queue once.
 */
#include <windows.h>

#include "tests/support/event_wait.h"

namespace testsupport {

void runEventsFor(std::chrono::milliseconds time) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + time;
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // Rounded up, so half a millisecond left still waits one millisecond instead of spinning.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0) return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(left.count()), QS_ALLINPUT);
    }
}

}  // namespace testsupport
