#pragma once
// The expiry sound through the desktop's event-sound library over PulseAudio. The
// library's connection is opened on the first play and kept, so that a background
// sound goes on playing after play() has returned.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>

#include "sound/expiry_sound.h"

struct ca_context;

namespace sound {

class CanberraSound : public ExpirySound {
public:
    explicit CanberraSound(std::filesystem::path file);
    ~CanberraSound() override;
    CanberraSound(const CanberraSound&) = delete;
    CanberraSound& operator=(const CanberraSound&) = delete;

    void play(Mode mode) override;

private:
    // Plays the file, or the theme's event sound when eventId is set, and waits for its end for at
    // most waitLimit_. False when it could not be played at all.
    bool playAndWait(const char* eventId);
    static void finished(ca_context* context, std::uint32_t id, int result, void* self);

    std::filesystem::path file_;
    std::chrono::milliseconds waitLimit_;
    ca_context* context_ = nullptr;

    std::mutex mutex_;
    std::condition_variable ended_;
    std::uint32_t lastId_ = 0;
    std::uint32_t waitingId_ = 0;
    std::optional<int> waitingResult_;
};

}  // namespace sound
