#pragma once
// The expiry sound on Windows: the system's own fanfare, played by the multimedia library.

#include "sound/expiry_sound.h"

namespace sound {

class WindowsSound : public ExpirySound {
public:
    void play(Mode mode) override;
};

}  // namespace sound
