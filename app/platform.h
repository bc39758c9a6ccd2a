#pragma once
// What the program asks of the system it runs on that each system's file answers in its own
// way: platform_x11.cpp on Linux, platform_win32.cpp on Windows; the build compiles the one
// it builds for. The start (startup.h) and the way the two windows live together
// (window_arrangement.h) are answered the same way, each in a file of its own per system.

#include <memory>

#include "sound/expiry_sound.h"

namespace platform {

// The player of the sound that marks a clock running out. Made once the application object is.
std::unique_ptr<sound::ExpirySound> expirySound();

}  // namespace platform
