#pragma once
// The expiry sound on Windows: the system's own fanfare where the system has it, else ours,
// played by the multimedia library.

#include <string>

#include "sound/expiry_sound.h"

namespace sound {

class WindowsSound : public ExpirySound {
public:
    // `ours` is played where the system's C:\Windows\Media\Tada.wav does not exist.
    explicit WindowsSound(const std::wstring& ours);
    void play(Mode mode) override;
    const std::wstring& file() const { return file_; }

private:
    std::wstring file_;
};

}  // namespace sound
