#pragma once
// No exception may cross the window system's event loop. Every handler runs through this guard: an
// error abandons the rest of the handler, keeps what it had already changed, and shows
// the error box; then the program carries on with the next event.

#include <functional>

namespace toolkit {

// Runs `handler`; an exception it throws, of whatever type, is shown in the error box.
void runGuarded(const std::function<void()>& handler);

// `handler` wrapped in runGuarded, for handing to the window system.
inline std::function<void()> guarded(std::function<void()> handler) {
    return [handler = std::move(handler)] { runGuarded(handler); };
}

}  // namespace toolkit
