#pragma once
// This start of the program, from before Qt starts to the program's end: the system readied
// for Qt from the command line, the display Qt will open tried, and one running program per
// display and user (single_instance.h). startup_x11.cpp is the X11 one; there is no Windows
// one yet.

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

    // Returns once the system's font configuration, read on a worker from the start, is
    // loaded: to be called before the first font is asked for.
    void waitForFonts();

    // From the event loop on, runs `bringForward` for each later start with the time at
    // which that start was made, for the window manager to weigh the activation by.
    void listen(std::function<void(std::uint32_t time)> bringForward);

private:
    std::unique_ptr<SingleInstance> instance_;
    std::optional<int> exitStatus_;
    std::thread fonts_;
};
