// Plays the expiry sound once, as the panel does, for the sound tests' script:
//   play_expiry_sound background|waiting FILE STAY_MS
// prints how many milliseconds play() took, then keeps the process (and so a background
// sound) alive for STAY_MS before it ends.
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>

#include "sound/canberra_sound.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s background|waiting FILE STAY_MS\n", argv[0]);
        return 2;
    }
    const std::string_view mode = argv[1];
    if (mode != "background" && mode != "waiting") {
        std::fprintf(stderr, "unknown mode %s\n", argv[1]);
        return 2;
    }
    sound::CanberraSound sound(argv[2]);
    const auto start = std::chrono::steady_clock::now();
    sound.play(mode == "waiting" ? sound::Mode::Waiting : sound::Mode::Background);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    std::printf("%lld\n", static_cast<long long>(took.count()));
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(argv[3])));
}
