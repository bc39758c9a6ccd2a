#pragma once
// What each of the face's own windows starts from: its class, registered once for the
// program, and the error that says why Windows refused.

#include <windows.h>

namespace toolkit::win32 {

// The system's last error, with what it was that failed.
[[noreturn]] void throwLastError(const char* what);

// Registers the window class `name` in this program the first time it is asked for, with the
// arrow for its cursor.
void registerWindowClass(const wchar_t* name, WNDPROC procedure, HICON icon = nullptr, UINT style = 0);

}  // namespace toolkit::win32
