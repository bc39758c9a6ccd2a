#pragma once
// The expiry sound through the desktop's event-sound library over PulseAudio. The library's
// calls wait for the sound server, as long as it takes to answer, so they run on a thread of
// the player's own: play() hands it the sound and, in waiting mode, waits for the end for no
// longer than the sound's length and a margin. The library's connection is opened by the
// first sound and kept, so that a background sound goes on playing after play() has returned.

#include <filesystem>
#include <memory>
#include <thread>

#include "sound/expiry_sound.h"

namespace sound {

class CanberraSound : public ExpirySound {
public:
    explicit CanberraSound(std::filesystem::path file);
    ~CanberraSound() override;
    CanberraSound(const CanberraSound&) = delete;
    CanberraSound& operator=(const CanberraSound&) = delete;

    void play(Mode mode) override;

private:
    // What the thread and play() share. The thread owns it with the player, and alone once the
    // player has left it stuck in a call to a server that does not answer.
    struct Player;
    std::shared_ptr<Player> player_;
    std::thread thread_;
};

}  // namespace sound
