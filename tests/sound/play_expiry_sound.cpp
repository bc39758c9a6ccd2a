// Plays the expiry sound as the panel does, for the sound tests' script:
//   play_expiry_sound FILE
// reads one mode a line from standard input, "background" or "waiting", plays the sound in
// that mode and prints how many milliseconds play() took. On "end" (or at the end of the input)
// the player is destroyed, as at the program's exit, and the process ends.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

#include "sound/canberra_sound.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE < MODES\n", argv[0]);
        return 2;
    }
    sound::CanberraSound sound(argv[1]);
    for (std::string mode; std::getline(std::cin, mode) && mode != "end";) {
        if (mode != "background" && mode != "waiting") {
            std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
            return 2;
        }
        const auto start = std::chrono::steady_clock::now();
        sound.play(mode == "waiting" ? sound::Mode::Waiting : sound::Mode::Background);
        const auto took = std::chrono::steady_clock::now() - start;
        std::printf("%lld\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
        std::fflush(stdout);
    }
}
