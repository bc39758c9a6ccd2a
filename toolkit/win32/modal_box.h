#pragma once
// What the program's two boxes share on Windows: their text shortened as it is laid out in
// the font Windows gives boxes, and the time they are open, during which no window of the
// program takes input.

#include <windows.h>

#include <vector>

#include "toolkit/box_text.h"

namespace toolkit::win32 {

// A box's text as GDI lays it out in the font Windows gives message boxes.
class BoxMeasure : public BoxTextMeasure {
public:
    BoxMeasure();
    ~BoxMeasure() override;
    BoxMeasure(const BoxMeasure&) = delete;
    BoxMeasure& operator=(const BoxMeasure&) = delete;

    bool isMark(char16_t unit) const override;
    int width(StringView word) const override;
    // The most units that fit, the first half of them from the start and the rest from the end.
    String elidedInMiddle(StringView word, int width) const override;

private:
    HDC dc_;
    HFONT font_;
    HGDIOBJ before_;
};

// For as long as one of the program's boxes is open. Both forms (every top-level window of
// the thread) are disabled, each told so by WM_ENABLE, which is how the window arrangement
// knows that a box is open; the box itself is owned by the application's window, as the
// forms are, so it has no taskbar entry of its own and goes down with the program. Once it
// is closed, the keyboard goes back to the window and the control that had it.
class ModalScope {
public:
    ModalScope();
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

    // The box's owner: the application's window, or none before there is one.
    HWND owner() const { return owner_; }
    // The window that was active when the box opened, or none.
    HWND opener() const { return active_; }

private:
    HWND owner_;
    HWND active_;
    HWND focus_;
    std::vector<HWND> disabled_;
};

}  // namespace toolkit::win32
