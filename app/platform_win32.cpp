#include "app/platform.h"

#include "sound/windows_sound.h"

namespace platform {

// The system's own fanfare: Windows has one, so the program brings none.
std::unique_ptr<sound::ExpirySound> expirySound() { return std::make_unique<sound::WindowsSound>(); }

}  // namespace platform
