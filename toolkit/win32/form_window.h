#pragma once
// A form's window in the Win32 face: one top-level window owned by the application's hidden
// window, which paints the form's composed surface from a DIB section and hands it the
// mouse. What the Win32 window arrangement needs of a form's window is reached through here;
// the forms themselves never see it.

#include <windows.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "toolkit/control.h"
#include "toolkit/font_request.h"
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

    // What the form's controls take from it.
    HFONT font() const;
    bool rightToLeft = false;
    // Moves the keyboard on from `from` in the tab order, wrapping at both ends.
    void tab(const Control& from, bool backwards);
    HWND lastFocus = nullptr;  // the control that had the keyboard when the form was left

private:
    friend class toolkit::Form;

    // The client area's pixels as last composed: a 32-bit top-down DIB section, whose layout
    // is raster::Pixel's, made again only when the client area changes size.
    struct Surface {
        HDC dc = nullptr;
        HBITMAP bitmap = nullptr;
        HGDIOBJ before = nullptr;
        raster::Pixel* bits = nullptr;
        int width = 0, height = 0;
    };

    double windowRatio() const;
    void paint();
    void printClient(HDC dc);
    // Composes `area` of the client area into the surface, sized to the client area first.
    void composeSurface(const raster::Rect& area);
    void followRatio(double ratio);
    void followDpi(UINT dpi, const RECT& suggested);
    void placeControls();
    void readCaptionInFormDirection(const NMHDR& notice) const;
    // The window's outer size for a client area of device pixels, at its monitor's resolution.
    SIZE outerSize(int width, int height) const;
    void resizeClient(int width, int height);

    Surface surface_;
    HRGN updateRegion_ = nullptr;
    std::vector<std::byte> regionData_;  // grows to the largest update, then is reused
    std::shared_ptr<std::remove_pointer_t<HICON>> icon_;
    std::optional<FontRequest> fontRequest_;
    std::optional<Font> font_;
    std::vector<Control*> tabOrder_;
    std::optional<SIZE> fixedClient_;  // a fixed form's designed client size
};

// A control's window: a child of its form's.
struct toolkit::Control::Native {
    Native() = default;
    virtual ~Native();
    Native(const Native&) = delete;
    Native& operator=(const Native&) = delete;

    HWND window = nullptr;
    Control* control = nullptr;
    Form* form = nullptr;
    // Buttons read as their form does; an edit box as its own style says.
    bool followsFormDirection = false;
    // A notification the control sent its form (WM_COMMAND's code).
    std::function<void(WORD code)> notified;
    // Sees the control's messages before the system's control does, as a form's hook does.
    win32::MessageHook filter;
    // The keyboard came to the control by Tab or Shift+Tab.
    std::function<void()> tabbedInto;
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

// What each control does with a message before its own control does; a value handles the
// message, and is what the window procedure returns.
std::optional<LRESULT> controlFirst(Control::Native& native, UINT message, WPARAM wParam, LPARAM lParam);

// Whose class a control's window is of. The system's is subclassed to run controlFirst; a
// class of the face's own runs it from its window procedure, as comctl32's subclassing asks
// Wine's server for a window property twice a message (0.3 ms of a keystroke under Wine).
enum class ClassOf { System, Face };

// Makes a control's window of the class `className` on `form`, at the designed box scaled to
// the form, in the form's font, into `native`.
void createControl(Control::Native& native, Form& form, const wchar_t* className, DWORD style, DWORD exStyle,
                   raster::Rect designBox, StringView text, ClassOf classOf = ClassOf::System);

// The window's text, whole.
String windowText(HWND window);

}  // namespace toolkit::win32
