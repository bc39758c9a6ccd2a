#include "app/platform.h"

#include <windows.h>

#include <string>

#include "sound/windows_sound.h"

namespace platform {
namespace {

// Our fanfare lies beside the program, in the build tree as where it is installed.
std::wstring besideTheProgram(const wchar_t* name) {
    // A path longer than the buffer comes back cut to its size: try again with a larger one.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD size = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (size < path.size()) {
            path.resize(size);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path.substr(0, path.find_last_of(L"\\/") + 1) + name;
}

}  // namespace

// The system's own fanfare, where Windows has it; ours elsewhere.
std::unique_ptr<sound::ExpirySound> expirySound() {
    return std::make_unique<sound::WindowsSound>(besideTheProgram(L"fanfare.wav"));
}

}  // namespace platform
