/*
 * Drives forms and controls the way a user would, through Win32 messages. Keys are posted to a
 * control's window and pumped through the message loop, so TranslateMessage turns them into
 * characters. Mouse buttons are sent straight to the window procedure. Modifiers are faked in the
 * thread's keyboard state for the length of one stroke. It also waits for a paint or an
 * activation, fills the clipboard, closes a form through its system command and grabs a control's
 * own drawing.
 */
#include <windows.h>

#include <cstring>

#include "tests/support/event_wait.h"
#include "tests/support/input.h"
#include "tests/support/win32_shown.h"
#include "toolkit/win32/form_window.h"

namespace testsupport {
namespace {

WORD virtualKey(Key key) {
    switch (key) {
    case Key::Space:
        return VK_SPACE;
    case Key::Enter:
        return VK_RETURN;
    case Key::Tab:
        return VK_TAB;
    case Key::Escape:
        return VK_ESCAPE;
    case Key::Home:
        return VK_HOME;
    case Key::End:
        return VK_END;
    case Key::Left:
        return VK_LEFT;
    case Key::Right:
        return VK_RIGHT;
    case Key::Backspace:
        return VK_BACK;
    case Key::Delete:
        return VK_DELETE;
    case Key::A:
        return 'A';
    case Key::V:
        return 'V';
    case Key::X:
        return 'X';
    case Key::Z:
        return 'Z';
    }
    return 0;
}

// The keyboard's own bits of a key message: one stroke, its scan code, the arrows and the
// keys above them marked extended.
LPARAM keyBits(WORD key) {
    const bool extended = key == VK_HOME || key == VK_END || key == VK_LEFT || key == VK_RIGHT || key == VK_DELETE;
    return 1 | LPARAM(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16 | (extended ? LPARAM(1) << 24 : 0);
}

// What the message loop does with them: keys become characters on the way.
void deliver() { runEventsFor(std::chrono::milliseconds(0)); }

// The modifiers held down in this thread's keyboard state while it lives.
class Held {
public:
    explicit Held(unsigned modifiers) {
        GetKeyboardState(before_);
        BYTE state[256];
        std::copy(std::begin(before_), std::end(before_), state);
        // 0x80 is the high bit that marks a key as down; both the generic and the left-hand code
        // are set, so a check of either sees the modifier held.
        if (modifiers & Shift) state[VK_SHIFT] = state[VK_LSHIFT] = 0x80;
        if (modifiers & Ctrl) state[VK_CONTROL] = state[VK_LCONTROL] = 0x80;
        SetKeyboardState(state);
    }
    // Puts back the state copied before, so one stroke leaves no modifier held for later input.
    ~Held() { SetKeyboardState(before_); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

private:
    BYTE before_[256];
};

void send(HWND window, UINT message, int x, int y, WPARAM buttons) {
    // Each coordinate goes through short to WORD, so a negative one keeps its low 16 bits in two's
    // complement and is read back signed.
    SendMessageW(window, message, buttons, MAKELPARAM(WORD(short(x)), WORD(short(y))));
}

}  // namespace

bool underWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

// A form's window is drawn once its paint has come, which the shown window asks for at once.
bool waitUntilExposed(toolkit::Form& form) {
    const HWND window = toolkit::win32::window(form);
    // GetUpdateRect without a rectangle returns zero once no part of the window awaits painting,
    // so visible with nothing invalid means the paint was handled; the result is whether waitFor
    // saw that.
    return waitFor([&] { return IsWindowVisible(window) && !GetUpdateRect(window, nullptr, FALSE); });
}

void closeWindow(toolkit::Form& form) { SendMessageW(toolkit::win32::window(form), WM_SYSCOMMAND, SC_CLOSE, 0); }

// Data set on a clipboard opened for no window is refused: a window of ours owns it.
void setClipboardText(toolkit::StringView text) {
    static const HWND owner = CreateWindowExW(0, L"Static", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                              GetModuleHandleW(nullptr), nullptr);
    // One unit more than the text, for the terminating null that CF_UNICODETEXT needs.
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
    auto* units = static_cast<char16_t*>(GlobalLock(memory));
    std::memcpy(units, text.data(), text.size() * sizeof(char16_t));
    units[text.size()] = u'\0';
    GlobalUnlock(memory);
    // Another program may hold the clipboard open, so opening is retried through waitFor.
    const bool opened = waitFor([] { return OpenClipboard(owner) != FALSE; });
    // The system owns the memory only after SetClipboardData succeeds; on any failure before that,
    // it is freed here.
    if (!opened || !EmptyClipboard() || !SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
    if (opened) CloseClipboard();
}

bool activate(toolkit::Form& form) {
    form.Show();
    const HWND window = toolkit::win32::window(form);
    SetForegroundWindow(window);
    // Up to 100 rounds of 20 ms, about two seconds, pumping messages until the activation arrives.
    for (int i = 0; i < 100 && GetActiveWindow() != window; ++i) runEventsFor(std::chrono::milliseconds(20));
    return GetActiveWindow() == window;
}

void keyDown(toolkit::Control& control, Key key, bool repeat) {
    const WORD vk = virtualKey(key);
    // Bit 30, the previous key state, is set only for a repeated press.
    PostMessageW(toolkit::win32::window(control), WM_KEYDOWN, vk, keyBits(vk) | (repeat ? LPARAM(1) << 30 : 0));
    deliver();
}

void keyUp(toolkit::Control& control, Key key) {
    const WORD vk = virtualKey(key);
    // 3 at bit 30 sets both the previous-state and transition bits that a key-up carries.
    PostMessageW(toolkit::win32::window(control), WM_KEYUP, vk, keyBits(vk) | LPARAM(3) << 30);
    deliver();
}

void keyClick(toolkit::Control& control, Key key, unsigned modifiers) {
    // Held spans both messages, and each is delivered inside keyDown and keyUp, so the control
    // sees the modifiers while it handles the key.
    const Held held(modifiers);
    keyDown(control, key);
    keyUp(control, key);
}

void typeText(toolkit::Control& control, toolkit::StringView text) {
    for (char16_t unit : text) {
        // lParam 1 is a repeat count of one; a character beyond U+FFFF goes as its two surrogate
        // units, one message each.
        PostMessageW(toolkit::win32::window(control), WM_CHAR, unit, 1);
        deliver();
    }
}

void clickOn(toolkit::Control& control) {
    const HWND window = toolkit::win32::window(control);
    RECT client{};
    GetClientRect(window, &client);
    // Both land at the centre of the client area; they are sent, so the control handles them at
    // once, and deliver then runs whatever they posted.
    send(window, WM_LBUTTONDOWN, client.right / 2, client.bottom / 2, MK_LBUTTON);
    send(window, WM_LBUTTONUP, client.right / 2, client.bottom / 2, 0);
    deliver();
}

void mousePress(toolkit::Form& form, int x, int y) {
    // Unlike clickOn, no message delivery follows; only the synchronous handling of the press
    // happens.
    send(toolkit::win32::window(form), WM_LBUTTONDOWN, x, y, MK_LBUTTON);
}

void mouseRelease(toolkit::Form& form, int x, int y) { send(toolkit::win32::window(form), WM_LBUTTONUP, x, y, 0); }

void mouseClick(toolkit::Form& form, int x, int y) {
    mousePress(form, x, y);
    mouseRelease(form, x, y);
}

void rightClick(toolkit::Form& form, int x, int y) {
    send(toolkit::win32::window(form), WM_RBUTTONDOWN, x, y, MK_RBUTTON);
    send(toolkit::win32::window(form), WM_RBUTTONUP, x, y, 0);
}

// Windows gives the second press of a double click as a message of its own.
void doubleClick(toolkit::Form& form, int x, int y) {
    mouseClick(form, x, y);
    send(toolkit::win32::window(form), WM_LBUTTONDBLCLK, x, y, MK_LBUTTON);
    mouseRelease(form, x, y);
}

raster::Image grab(toolkit::Control& control) {
    const HWND window = toolkit::win32::window(control);
    RECT client{};
    GetClientRect(window, &client);
    // WM_PRINTCLIENT has the window paint its client area into the memory context, so the grab is
    // the window's own drawing rather than the pixels on screen.
    return win32::drawnPixels(int(client.right), int(client.bottom),
                              [&](HDC dc) { SendMessageW(window, WM_PRINTCLIENT, WPARAM(dc), PRF_CLIENT); });
}

}  // namespace testsupport
