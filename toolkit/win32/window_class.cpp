/*
 * Registers the window classes of the toolkit's own windows in the program's module, and turns
 * Windows' last error into a std::system_error.
 */
#include "toolkit/win32/window_class.h"

#include <system_error>

namespace toolkit::win32 {

void throwLastError(const char* what) { throw std::system_error(int(GetLastError()), std::system_category(), what); }

void registerWindowClass(const wchar_t* name, WNDPROC procedure, HICON icon, UINT style) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = style;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = icon;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    // A class that is already registered counts as success, so each timer's constructor can
    // register its class again.
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        throwLastError("a window class could not be registered");
}

}  // namespace toolkit::win32
