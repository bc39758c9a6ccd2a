#pragma once
// What Qt does not say to an X11 window manager on its own.

class QWidget;

namespace x11 {

// Keeps a window out of the taskbar. Call it on every show, before the window is
// mapped: the window manager forgets the state when the window is withdrawn.
// Does nothing on another platform.
void setSkipTaskbar(QWidget& window);

// Says again that `window` belongs to `owner`. A window manager that met the window
// before its owner was mapped may not have tied the two together.
void setTransientFor(QWidget& window, QWidget& owner);

}  // namespace x11
