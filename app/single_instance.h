#pragma once
// One running program per X display and user. The program that runs owns an X selection
// named after the user; a later start on that display finds its owner, asks it to bring
// its board forward, and ends without having made a window. The X server drops a selection
// along with its owner's connection, so a program that was killed leaves nothing behind
// that could block the next start, and no session bus is needed.
// On Windows, startup_win32.cpp keeps one running program per user session.

#include <xcb/xcb.h>

#include <cstdint>
#include <functional>
#include <memory>

class QSocketNotifier;

using XConnection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

class SingleInstance {
public:
    // Settles, before Qt starts, whether this start is the one to run on the display of
    // `connection`: where one of the user's programs runs there already, it is asked to
    // come forward. The connection is kept for the life of the program, which holds the
    // selection. Without one (a platform other than X11) this start runs.
    explicit SingleInstance(XConnection connection);
    ~SingleInstance();

    // Another program runs on the display and has been asked to come forward: this one ends.
    bool deferred() const { return deferred_; }

    // From the event loop on, runs `bringForward` for each later start with the server time
    // at which that start was made, for the window manager to weigh the activation by.
    void listen(std::function<void(std::uint32_t time)> bringForward);

private:
    xcb_window_t claim(xcb_timestamp_t time);
    bool askToComeForward(xcb_window_t owner, xcb_timestamp_t time);
    void readEvents();

    XConnection connection_;
    xcb_window_t window_ = XCB_WINDOW_NONE;  // ours, never mapped: the selection's owner
    xcb_atom_t selection_ = XCB_ATOM_NONE;
    xcb_atom_t request_ = XCB_ATOM_NONE;  // the type of a later start's message
    bool deferred_ = false;
    std::function<void(std::uint32_t)> bringForward_;
    std::unique_ptr<QSocketNotifier> notifier_;
};
