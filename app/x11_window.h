#pragma once
// What Qt does not say to an X11 window manager on its own.

#include <cstdint>
#include <functional>

class QObject;
class QWidget;
class QWindow;

namespace x11 {

// What a window must say again each time before it is mapped from hidden: that it has no
// taskbar entry and no other state (the window manager forgets what it kept when the window
// is withdrawn, or leaves it behind), and that it opens in normal state (Qt leaves WM_HINTS
// saying iconic once the window has been minimised). Call it on every show. Does nothing on
// another platform.
void prepareToShow(QWidget& window);

// Shows a hidden or minimised window in normal state without asking for the keyboard: it
// is mapped with a user time of 0, which EWMH window managers take for a wish not to be
// focused. Qt's Qt::WA_ShowWithoutActivating says so only for a window not yet created.
void showNormalWithoutFocus(QWidget& window);

// Asks the window manager to put a shown window into a state (an EWMH name such as
// "_NET_WM_STATE_ABOVE") or to take it out of it.
void setState(QWidget& window, const char* state, bool on);

// Whether a window manager that keeps EWMH runs on the window's screen. Elsewhere than
// on X11 the window system keeps the windows itself.
bool windowManagerRuns(QWidget& window);

// Asks the window manager to stack a shown window directly above another.
void stackAbove(QWidget& window, QWidget& sibling);

// Whether the window manager says the window is in that state (an EWMH name such as
// "_NET_WM_STATE_ABOVE").
bool hasState(QWidget& window, const char* state);

// Whether the window manager lists the actions it offers for the window
// (_NET_WM_ALLOWED_ACTIONS) without that one (an EWMH name such as "_NET_WM_ACTION_MINIMIZE").
bool refusesAction(QWidget& window, const char* action);

// Whether the window manager says the window is minimised: iconic in WM_STATE, or hidden
// in _NET_WM_STATE, as those that keep a minimised window mapped say.
bool isMinimized(QWidget& window);

// Whether the window manager has let go of a hidden window (its WM_STATE says withdrawn, or
// is gone), so that mapped again it is managed afresh with what the window says then.
bool isWithdrawn(QWidget& window);

// Whether the window lies directly above its sibling among the windows the window manager
// manages, as the X server stacks their frames; true when no window manager lists the
// windows it manages (_NET_CLIENT_LIST).
bool stackedDirectlyAbove(QWidget& window, QWidget& sibling);

// Calls `changed` from the event loop once the window manager has restacked its windows
// or changed a window's state (_NET_WM_STATE or WM_STATE), for as long as `context` lives.
void onStackingChanged(QObject& context, std::function<void()> changed);

// Asks the window manager to make a shown (or minimised) window the active one, as the
// user's wish of `time`, a server timestamp; with no window manager, gives it the keyboard.
// Window managers that prevent focus stealing refuse a request older than the user's last
// action in another program, and Qt's own request carries the time of the last event the
// program saw.
void activate(QWidget& window, std::uint32_t time);

// The time of the user's last action in a window as the program told the window manager
// (_NET_WM_USER_TIME, which Qt writes with each activation request), or 0.
std::uint32_t userTime(QWidget& window);

// Has a window not yet shown offer only to be moved and closed: no resizing, minimising or
// maximising (_MOTIF_WM_HINTS). Qt's own hints always offer resizing, which window managers
// that read them before the size hints (icewm) then offer also for a window of fixed size.
void offerClosingOnly(QWindow& window);

// Makes a dialog transient for every window of the program's group, rather than for one
// of them: WM_TRANSIENT_FOR names the root window. Does nothing on another platform.
void setTransientForGroup(QWindow& window);

}  // namespace x11
