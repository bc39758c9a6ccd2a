#include "sound/canberra_sound.h"

#include <canberra.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <utility>

namespace sound {

namespace {

// A waiting sound may end this much later than its own length: the sound server's buffer
// (about two seconds on a null sink) drains before the end is reported.
constexpr std::chrono::milliseconds waitSlack{3000};

// At exit the player's thread gets this long to end: ample for a server that answers, and short
// enough that a stopped one does not hold the program's exit.
constexpr std::chrono::milliseconds exitWait{250};

using Clock = std::chrono::steady_clock;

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

struct CanberraSound::Player {
    // One expiry's sound. It is only worth playing until its deadline: the end of the wait in
    // waiting mode, and in the background too, since a fanfare heard long after its clock ran out
    // would mark nothing.
    struct Request {
        Mode mode;
        std::uint64_t number;
        Clock::time_point deadline;
    };

    explicit Player(std::filesystem::path file)
        : file(std::move(file)), waitLimit(waveLength(this->file) + waitSlack) {}

    void run();
    void perform(const Request& request);
    // Plays the file, or the theme's event sound when eventId is set; when the request waits, also
    // waits for its end until the deadline. False when it could not be played at all.
    bool playUntilDeadline(const char* eventId, const Request& request);
    int start(const char* eventId, std::uint32_t id, bool waiting);
    bool open();
    bool givenUp(const Request& request);
    static void finished(ca_context* context, std::uint32_t id, int result, void* self);

    const std::filesystem::path file;
    const std::chrono::milliseconds waitLimit;

    std::mutex mutex;
    std::condition_variable changed;
    // Only the newest request waits for the thread: one that a stuck call kept waiting would be
    // too late anyway.
    std::optional<Request> pending;
    std::uint64_t posted = 0;
    std::uint64_t done = 0;  // the number of the last request the thread has finished with
    std::uint32_t waitedId = 0;
    std::optional<int> waitedResult;  // how the library says the waited-for sound ended
    bool stopping = false;
    bool ended = false;

    // The thread's alone.
    ca_context* context = nullptr;
    std::uint32_t lastId = 0;
};

CanberraSound::CanberraSound(std::filesystem::path file) : player_(std::make_shared<Player>(std::move(file))) {
    thread_ = std::thread([player = player_] { player->run(); });
}

CanberraSound::~CanberraSound() {
    std::unique_lock lock(player_->mutex);
    player_->stopping = true;
    player_->changed.notify_all();
    const bool ended = player_->changed.wait_for(lock, exitWait, [this] { return player_->ended; });
    lock.unlock();
    // A thread stuck in a call to a stopped server ends by itself, if ever the call returns.
    if (ended)
        thread_.join();
    else
        thread_.detach();
}

void CanberraSound::play(Mode mode) {
    Player& player = *player_;
    std::unique_lock lock(player.mutex);
    const Player::Request request{mode, ++player.posted, Clock::now() + player.waitLimit};
    player.pending = request;
    player.changed.notify_all();
    if (mode == Mode::Waiting)
        player.changed.wait_until(lock, request.deadline, [&] { return player.done >= request.number; });
}

void CanberraSound::Player::run() {
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return pending || stopping; });
        if (stopping) break;
        const Request request = *std::exchange(pending, std::nullopt);
        lock.unlock();
        perform(request);
        lock.lock();
        done = request.number;
        changed.notify_all();
    }
    lock.unlock();
    if (context) ca_context_destroy(context);
    lock.lock();
    ended = true;
    changed.notify_all();
}

void CanberraSound::Player::perform(const Request& request) {
    if (givenUp(request) || !open()) return;
    if (!playUntilDeadline(nullptr, request) && request.mode == Mode::Waiting && !givenUp(request))
        playUntilDeadline("bell", request);
}

// The connection is opened by the first sound; without a server that fails at once, and the next
// sound tries again.
bool CanberraSound::Player::open() {
    if (context) return true;
    if (ca_context_create(&context) != CA_SUCCESS) {
        context = nullptr;
        return false;
    }
    // Only the PulseAudio backend: the plain ALSA one was seen to crash at process exit.
    ca_context_set_driver(context, "pulse");
    ca_context_change_props(context, CA_PROP_APPLICATION_NAME, "marvolt", nullptr);
    return true;
}

bool CanberraSound::Player::givenUp(const Request& request) {
    std::lock_guard lock(mutex);
    return stopping || Clock::now() >= request.deadline;
}

int CanberraSound::Player::start(const char* eventId, std::uint32_t id, bool waiting) {
    ca_proplist* properties = nullptr;
    if (ca_proplist_create(&properties) != CA_SUCCESS) return CA_ERROR_OOM;
    if (eventId)
        ca_proplist_sets(properties, CA_PROP_EVENT_ID, eventId);
    else
        ca_proplist_sets(properties, CA_PROP_MEDIA_FILENAME, file.c_str());
    const int started = ca_context_play_full(context, id, properties, waiting ? &Player::finished : nullptr,
                                             waiting ? this : nullptr);
    ca_proplist_destroy(properties);
    return started;
}

bool CanberraSound::Player::playUntilDeadline(const char* eventId, const Request& request) {
    const bool waiting = request.mode == Mode::Waiting;
    const std::uint32_t id = ++lastId;
    {
        std::lock_guard lock(mutex);
        waitedId = waiting ? id : 0;
        waitedResult.reset();
    }
    int started = start(eventId, id, waiting);
    if (started == CA_ERROR_STATE || started == CA_ERROR_DISCONNECTED) {
        // The library does not connect again to a server that went away while a call waited for
        // it (one stopped, then replaced): the sound is tried once more on a fresh connection.
        ca_context_destroy(std::exchange(context, nullptr));
        if (givenUp(request) || !open()) return false;
        started = start(eventId, id, waiting);
    }
    if (started != CA_SUCCESS) return false;

    if (!waiting) {
        // A sound that a stuck call could only start after its deadline is cut at once.
        if (givenUp(request)) ca_context_cancel(context, id);
        return true;
    }
    std::unique_lock lock(mutex);
    changed.wait_until(lock, request.deadline, [this] { return waitedResult || stopping; });
    if (!waitedResult) {
        // No end by the deadline: the server had time enough to play the sound, or a stuck call
        // started it too late to mark its clock's end.
        lock.unlock();
        ca_context_cancel(context, id);
        return true;
    }
    return *waitedResult == CA_SUCCESS;
}

// Called on the library's own thread, for every waited-for sound, also after the wait has given
// up on it, and on this thread when it cancels one.
void CanberraSound::Player::finished(ca_context*, std::uint32_t id, int result, void* self) {
    auto& player = *static_cast<Player*>(self);
    std::lock_guard lock(player.mutex);
    if (id != player.waitedId) return;
    player.waitedResult = result;
    player.changed.notify_all();
}

}  // namespace sound
