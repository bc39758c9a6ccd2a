#include "sound/windows_sound.h"

#include <windows.h>
// windows.h first: the multimedia header builds on its types.
#include <mmsystem.h>

// Older multimedia headers lack this flag: play in the volume of system sounds.
#ifndef SND_SYSTEM
#define SND_SYSTEM 0x200000
#endif

namespace sound {
namespace {

constexpr wchar_t systemFanfare[] = L"C:\\Windows\\Media\\Tada.wav";

bool exists(const wchar_t* file) {
    const DWORD attributes = GetFileAttributesW(file);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

// Background plays asynchronously and without the default sound (flags 3); Waiting plays
// synchronously and falls back on the system's default sound, the system-sound flag alone.
static_assert((SND_ASYNC | SND_NODEFAULT) == 3 && SND_SYSTEM == 0x200000);

// Looked for once: the system's sounds do not come and go while a match is played.
WindowsSound::WindowsSound(const std::wstring& ours) : file_(exists(systemFanfare) ? systemFanfare : ours) {}

void WindowsSound::play(Mode mode) {
    // The result is not looked at: a sound that cannot be played is simply not heard.
    sndPlaySoundW(file_.c_str(), mode == Mode::Background ? SND_ASYNC | SND_NODEFAULT : SND_SYSTEM);
}

}  // namespace sound
