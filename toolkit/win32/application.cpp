#include "toolkit/application.h"

#include <windows.h>

#include "toolkit/application_title.h"
#include "toolkit/win32/font.h"
#include "toolkit/win32/form_window.h"
#include "toolkit/win32/wide.h"
#include "toolkit/win32/window_class.h"

namespace toolkit {
namespace {

constexpr wchar_t windowClass[] = L"toolkit.Application";
HWND theWindow = nullptr;

// The application's window owns the forms and carries the program's one entry on the taskbar,
// which only a shown window has: it is shown, with no size and off every monitor, so that it
// is never seen as a window (Wine maps no X window for it there). Closing that entry ends the
// program.
constexpr int offEveryMonitor = -32000;
LRESULT CALLBACK applicationProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

HWND win32::applicationWindow() { return theWindow; }

struct Application::Native {
    HWND window = nullptr;
    ~Native() {
        theWindow = nullptr;
        DestroyWindow(window);
    }
};

Application::Application(int&, char**, const ApplicationInfo&) : native_(std::make_unique<Native>()) {
    // The stand-in faces the program carries, for a machine that lacks the designed faces and
    // their stand-ins: known before any form asks for a font.
    win32::loadPrivateFaces(win32::carriedFacesFolder());
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    win32::registerWindowClass(windowClass, applicationProc, LoadIconW(instance, L"MAINICON"));
    native_->window = CreateWindowExW(0, windowClass, win32::wide(applicationTitle()),
                                      WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, offEveryMonitor,
                                      offEveryMonitor, 0, 0, nullptr, nullptr, instance, nullptr);
    if (!native_->window) win32::throwLastError("the application's window could not be made");
    theWindow = native_->window;
}

Application::~Application() = default;

// The taskbar entry appears as the program starts to answer, beside the windows it has shown;
// a program started minimised stays so.
int Application::run() {
    ShowWindow(native_->window, SW_SHOWNA);
    MSG message{};
    BOOL got;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return got == 0 ? int(message.wParam) : 1;
}

}  // namespace toolkit
