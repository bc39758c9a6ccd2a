#pragma once
// A form's window in the Win32 face: one top-level window owned by the application's hidden
// window, which paints the form's composed surface from a DIB section and hands it the
// mouse. What the Win32 window arrangement needs of a form's window is reached through here;
// the forms themselves never see it.

#include <windows.h>

#include <functional>
#include <optional>

#include "toolkit/control.h"
#include "toolkit/form.h"

namespace toolkit::win32 {

// Sees each message of a form's window before the form does; a value handles the message,
// and is what the window procedure returns.
using MessageHook = std::function<std::optional<LRESULT>(UINT message, WPARAM wParam, LPARAM lParam)>;

}  // namespace toolkit::win32

struct toolkit::Form::Native {
    explicit Native(Form& form);
    ~Native();
    Native(const Native&) = delete;
    Native& operator=(const Native&) = delete;

    Form& form;
    HWND window = nullptr;
    // The window whose monitor this one moves to when it goes from hidden to visible.
    std::function<HWND()> monitorOf;
    win32::MessageHook hook;

    void applyMonitorRule();
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
};

// A control's window: a child of its form's.
struct toolkit::Control::Native {
    HWND window = nullptr;
};

namespace toolkit::win32 {

// The application's hidden window, which owns every form and carries the one taskbar entry;
// null before the application object is made.
HWND applicationWindow();

inline HWND window(const Form& form) { return form.native().window; }
inline HWND window(const Control& control) { return control.native().window; }

inline void setMessageHook(Form& form, MessageHook hook) { form.native().hook = std::move(hook); }

// The window whose monitor the form moves to when it goes from hidden to visible, which
// need not be a form (the active window may be one of our boxes).
inline void setMonitorOf(Form& form, std::function<HWND()> window) { form.native().monitorOf = std::move(window); }

}  // namespace toolkit::win32
