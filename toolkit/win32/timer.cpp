#include "toolkit/timer.h"

#include <windows.h>

#include <algorithm>

#include "toolkit/win32/window_class.h"

namespace toolkit {
namespace {
constexpr wchar_t windowClass[] = L"toolkit.Timer";
}

// Each timer has a message-only window of its own, whose WM_TIMER runs it. Each arming is a
// new Win32 timer, so that a WM_TIMER of one that was disarmed never ticks the timer early.
struct Timer::Native {
    HWND window = nullptr;
    UINT_PTR armed = 0;  // the Win32 timer that is running, 0 for none
    UINT_PTR lastArmed = 0;
    Clock::time_point due;

    static LRESULT CALLBACK proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* timer = reinterpret_cast<Timer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message != WM_TIMER || !timer || wParam != timer->native_->armed)
            return DefWindowProcW(window, message, wParam, lParam);
        timer->disarm();
        timer->tick();
        return 0;
    }
};

Timer::Timer() : native_(std::make_unique<Native>()) {
    win32::registerWindowClass(windowClass, Native::proc);
    native_->window = CreateWindowExW(0, windowClass, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
    if (!native_->window) win32::throwLastError("a timer's window could not be made");
    SetWindowLongPtrW(native_->window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Timer::~Timer() { DestroyWindow(native_->window); }

bool Timer::enabled() const { return native_->armed != 0; }

int Timer::msUntilTick() const {
    if (!enabled()) return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(native_->due - Clock::now());
    return int(std::max<std::chrono::milliseconds::rep>(0, left.count()));
}

void Timer::arm(std::chrono::milliseconds due) {
    disarm();
    native_->lastArmed = native_->lastArmed % 0xFFFF + 1;
    native_->due = Clock::now() + due;
    native_->armed = SetTimer(native_->window, native_->lastArmed, UINT(due.count()), nullptr);
    if (!native_->armed) win32::throwLastError("a timer could not be set");
}

void Timer::disarm() {
    if (!native_->armed) return;
    KillTimer(native_->window, native_->armed);
    native_->armed = 0;
}

}  // namespace toolkit
