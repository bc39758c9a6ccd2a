#pragma once
// Drives forms and controls as a user would, through each face's own events: keys pressed,
// held and released, text typed, the left button pressed and released. Each face's tests
// have it over their own system, as the system would deliver the events.

#include "raster/image.h"
#include "toolkit/control.h"
#include "toolkit/form.h"
#include "toolkit/text.h"

namespace testsupport {

enum class Key { Space, Enter, Tab, Escape, Home, End, Left, Right, Backspace, Delete, A, V, X, Z };
enum Modifiers : unsigned { NoModifier = 0, Shift = 1, Ctrl = 2 };

// Shows the form and makes it the active window; whether it became so.
bool activate(toolkit::Form& form);

// A key going down on the control; `repeat` for the system repeating a key held down.
void keyDown(toolkit::Control& control, Key key, bool repeat = false);
void keyUp(toolkit::Control& control, Key key);
// A key pressed and released with the modifiers held.
void keyClick(toolkit::Control& control, Key key, unsigned modifiers = NoModifier);
void typeText(toolkit::Control& control, toolkit::StringView text);
// A left click in the middle of the control.
void clickOn(toolkit::Control& control);

// The left button at device pixels of the form's client area; a right click too.
void mousePress(toolkit::Form& form, int x, int y);
void mouseRelease(toolkit::Form& form, int x, int y);
void mouseClick(toolkit::Form& form, int x, int y);
void rightClick(toolkit::Form& form, int x, int y);
// A double click as the system delivers it: a click, then a second press that is the double
// click, and its release.
void doubleClick(toolkit::Form& form, int x, int y);

// Waits until the shown form's window is on the screen; whether it came there.
bool waitUntilExposed(toolkit::Form& form);
// The form's close button, as the user clicks it.
void closeWindow(toolkit::Form& form);
// The system's clipboard holding `text`, as another program would leave it, for a paste.
void setClipboardText(toolkit::StringView text);

// What the control shows, as the system drew it.
raster::Image grab(toolkit::Control& control);

// Whether the tests run under Wine, whose system controls differ from Windows' own in places.
bool underWine();

}  // namespace testsupport
