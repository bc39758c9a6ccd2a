#pragma once
// What the Win32 face's tests read of the windows this thread has made, as a user would see them.

#include <windows.h>

#include <vector>

#include "toolkit/text.h"

namespace testsupport::win32 {

// This thread's top-level windows, shown or not, of the window class `className` or of any but
// the system's own input-method window, which Windows gives every thread that makes a window.
inline std::vector<HWND> threadWindows(const wchar_t* className = nullptr) {
    struct Search {
        const wchar_t* className;
        std::vector<HWND> found;
    } search{className, {}};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM lParam) -> BOOL {
            auto& search = *reinterpret_cast<Search*>(lParam);
            wchar_t name[64];
            GetClassNameW(window, name, 64);
            if (search.className ? lstrcmpW(name, search.className) == 0 : lstrcmpW(name, L"IME") != 0)
                search.found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

inline toolkit::String windowText(HWND window) {
    toolkit::String text(std::size_t(GetWindowTextLengthW(window)) + 1, u'\0');
    text.resize(std::size_t(GetWindowTextW(window, reinterpret_cast<wchar_t*>(text.data()), int(text.size()))));
    return text;
}

}  // namespace testsupport::win32
