#pragma once
// What Qt does not say to an X11 window manager on its own.

class QWidget;
class QWindow;

namespace x11 {

// What a window must say again each time before it is mapped from hidden: that it has no
// taskbar entry (the window manager forgets the state when the window is withdrawn), and
// that it opens in normal state (Qt leaves WM_HINTS saying iconic once the window has been
// minimised). Call it on every show. Does nothing on another platform.
void prepareToShow(QWidget& window);

// Asks the window manager to put a shown window into the always-on-top layer or out of
// it. Qt's own stay-on-top flag would make it create the window anew at its next show.
void setAbove(QWidget& window, bool above);

// Whether a window manager that keeps EWMH runs on the window's screen. Elsewhere than
// on X11 the window system keeps the windows itself.
bool windowManagerRuns(QWidget& window);

// Asks the window manager to stack a shown window directly above another.
void stackAbove(QWidget& window, QWidget& sibling);

// Makes a dialog transient for every window of the program's group, rather than for one
// of them: WM_TRANSIENT_FOR names the root window. Does nothing on another platform.
void setTransientForGroup(QWindow& window);

}  // namespace x11
