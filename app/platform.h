#pragma once
// What the program asks of the system it runs on that each system's file answers in its own
// way: platform_x11.cpp on Linux, platform_win32.cpp on Windows; the build compiles the one
// it builds for. The header needs nothing of Qt, so the Windows file is compile-checked here.
//
// The parts the Windows file cannot answer yet are not here: the start before Qt
// (startup.h) and the way the two windows live together (window_arrangement.h) are written
// for X11 alone, over the X11 window hints of x11_window.h, and a Windows build names them
// at its link.

#include <memory>

#include "sound/expiry_sound.h"

namespace platform {

// The player of the sound that marks a clock running out. Made once QApplication is.
std::unique_ptr<sound::ExpirySound> expirySound();

}  // namespace platform
