#include "sound/canberra_sound.h"

#include <canberra.h>

#include <array>
#include <cstring>
#include <fstream>
#include <utility>

namespace sound {

namespace {

// A waiting sound may end this much later than its own length: the sound server's buffer
// (about two seconds on a null sink) drains before the end is reported.
constexpr std::chrono::milliseconds waitSlack{3000};

std::uint32_t littleEndian32(const unsigned char* bytes) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | bytes[i];
    return value;
}

// The playing time of a RIFF WAVE file, from its format and data chunks; zero when the file
// is missing or is not a wave file that says how long it is.
std::chrono::milliseconds waveLength(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
        std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
        return {};
    std::uint32_t bytesPerSecond = 0;
    std::array<unsigned char, 8> header{};
    while (in.read(reinterpret_cast<char*>(header.data()), header.size())) {
        const std::uint32_t size = littleEndian32(header.data() + 4);
        if (std::memcmp(header.data(), "data", 4) == 0) {
            if (bytesPerSecond == 0) return {};
            return std::chrono::milliseconds(std::uint64_t{size} * 1000 / bytesPerSecond);
        }
        if (std::memcmp(header.data(), "fmt ", 4) == 0 && size >= 16) {
            std::array<unsigned char, 16> format{};
            if (!in.read(reinterpret_cast<char*>(format.data()), format.size())) return {};
            bytesPerSecond = littleEndian32(format.data() + 8);
            in.seekg(size - format.size() + size % 2, std::ios::cur);
        } else {
            in.seekg(std::streamoff{size} + size % 2, std::ios::cur);  // chunks are padded to even sizes
        }
    }
    return {};
}

}  // namespace

CanberraSound::CanberraSound(std::filesystem::path file)
    : file_(std::move(file)), waitLimit_(waveLength(file_) + waitSlack) {
    if (ca_context_create(&context_) != CA_SUCCESS) {
        context_ = nullptr;
        return;
    }
    // Only the PulseAudio backend: the plain ALSA one was seen to crash at process exit.
    ca_context_set_driver(context_, "pulse");
    ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, "marvolt", nullptr);
}

CanberraSound::~CanberraSound() {
    if (context_) ca_context_destroy(context_);
}

void CanberraSound::play(Mode mode) {
    if (!context_) return;
    if (mode == Mode::Background) {
        // The connection is opened here if it is not yet open; without a server that fails at once.
        ca_context_play(context_, 0, CA_PROP_MEDIA_FILENAME, file_.c_str(), nullptr);
        return;
    }
    if (!playAndWait(nullptr)) playAndWait("bell");
}

bool CanberraSound::playAndWait(const char* eventId) {
    std::uint32_t id;
    {
        std::lock_guard lock(mutex_);
        id = waitingId_ = ++lastId_;
        waitingResult_.reset();
    }
    ca_proplist* properties = nullptr;
    if (ca_proplist_create(&properties) != CA_SUCCESS) return false;
    if (eventId)
        ca_proplist_sets(properties, CA_PROP_EVENT_ID, eventId);
    else
        ca_proplist_sets(properties, CA_PROP_MEDIA_FILENAME, file_.c_str());
    const int started = ca_context_play_full(context_, id, properties, &CanberraSound::finished, this);
    ca_proplist_destroy(properties);
    if (started != CA_SUCCESS) return false;

    std::unique_lock lock(mutex_);
    if (!ended_.wait_for(lock, waitLimit_, [this] { return waitingResult_.has_value(); })) {
        // The server never said the sound ended: it has had time enough to play it.
        lock.unlock();
        ca_context_cancel(context_, id);
        return true;
    }
    return *waitingResult_ == CA_SUCCESS;
}

// Called on the library's own thread, for every sound started with a callback, also after a
// wait has given up on it.
void CanberraSound::finished(ca_context*, std::uint32_t id, int result, void* self) {
    auto& sound = *static_cast<CanberraSound*>(self);
    std::lock_guard lock(sound.mutex_);
    if (id != sound.waitingId_) return;
    sound.waitingResult_ = result;
    sound.ended_.notify_all();
}

}  // namespace sound
