#pragma once
// This start of the program, from before the toolkit starts to the program's end, and one
// running program per user where the user works: startup_x11.cpp readies the system for Qt
// from the command line, tries the display Qt will open and keeps one program per display and
// user (single_instance.h); startup_win32.cpp keeps one program per user session.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

class SingleInstance;

class Startup {
public:
    // Before the application object is made, with the program's command line.
    Startup(int argc, char** argv);
    ~Startup();
    Startup(const Startup&) = delete;
    Startup& operator=(const Startup&) = delete;

    // The status this start ends with at once, having said why: there is no display to
    // reach, or the program runs there already and has been asked to bring its board
    // forward. Nothing when this start is the one to run.
    std::optional<int> exitStatus() const { return exitStatus_; }

    // Returns once the system's font configuration, read on a worker from the start where it
    // must be read (fontconfig), is loaded: to be called before the first font is asked for.
    void waitForFonts();

    // From the event loop on, runs `bringForward` for each later start with the time at
    // which that start was made, for the window manager to weigh the activation by.
    void listen(std::function<void(std::uint32_t time)> bringForward);

private:
    std::unique_ptr<SingleInstance> instance_;  // each system's own
    std::optional<int> exitStatus_;
    std::thread fonts_;  // fontconfig's, on X11
};
