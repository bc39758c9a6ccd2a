// Both of our boxes are dialog windows of this thread (the error box Windows' message box,
// the notice its task dialog), read through their child windows as a user reads them.
#include <windows.h>

#include <utility>
#include <vector>

#include "tests/support/modal_box.h"
#include "toolkit/win32/form_window.h"

namespace testsupport {
namespace {

// This thread's shown dialog windows.
std::vector<HWND> openBoxes() {
    std::vector<HWND> found;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM lParam) -> BOOL {
            wchar_t name[16];
            GetClassNameW(window, name, 16);
            if (lstrcmpW(name, L"#32770") == 0 && IsWindowVisible(window))
                reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

SeenBox seen(HWND box) {
    SeenBox result{toolkit::win32::windowText(box)};
    result.plainText = true;  // neither box reads markup
    EnumChildWindows(
        box,
        [](HWND child, LPARAM lParam) -> BOOL {
            auto& seen = *reinterpret_cast<SeenBox*>(lParam);
            wchar_t name[16];
            GetClassNameW(child, name, 16);
            if (lstrcmpiW(name, L"Button") == 0) {
                ++seen.buttons;
            } else if (lstrcmpiW(name, L"Static") == 0 &&
                       (GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
                const bool stop = HICON(SendMessageW(child, STM_GETICON, 0, 0)) == LoadIconW(nullptr, IDI_ERROR);
                seen.icon = stop ? SeenBox::Icon::Stop : SeenBox::Icon::Other;
            } else if (lstrcmpiW(name, L"Static") == 0 && GetWindowTextLengthW(child) > 0) {
                if (!seen.text.empty()) seen.text += u'\n';
                seen.text += toolkit::win32::windowText(child);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&result));
    return result;
}

// The box's control that has the keyboard, for a key to go where a user's key would.
HWND keyboardIn(HWND box) {
    const HWND focus = GetFocus();
    return focus && IsChild(box, focus) ? focus : box;
}

std::function<Key(const SeenBox&)> waiting;
UINT_PTR poll = 0;

// A thread timer's ticks reach it from the box's own message loop.
void CALLBACK pollTick(HWND, UINT, UINT_PTR, DWORD) {
    const std::vector<HWND> boxes = openBoxes();
    if (boxes.size() != 1 || !waiting) return;
    KillTimer(nullptr, poll);
    const HWND box = boxes.front();
    const WPARAM key = std::exchange(waiting, nullptr)(seen(box)) == Key::Escape ? VK_ESCAPE : VK_RETURN;
    PostMessageW(keyboardIn(box), WM_KEYDOWN, key, 1);
    PostMessageW(keyboardIn(box), WM_KEYUP, key, LPARAM(0xC0000001));
}

}  // namespace

void whenBoxOpens(std::function<Key(const SeenBox& box)> look) {
    waiting = std::move(look);
    poll = SetTimer(nullptr, 0, 5, pollTick);
}

}  // namespace testsupport
