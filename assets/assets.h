#pragma once

// The built-in pictures and the icon. Each is the complete bytes of its file, so the
// program carries everything it shows and opens no picture file at run time; the
// bytes are decoded by raster/.

#include <cstdint>
#include <span>

namespace assets {

// The photograph behind the board: baseline JPEG, 1080 x 735, 24-bit colour.
std::span<const std::uint8_t> boardBackground();

// The flag between the two portraits (and on the panel): PNG, 255 x 146, RGB.
std::span<const std::uint8_t> flagPicture();

// The badge at the right of the game clock: PNG, 400 x 400, RGBA.
std::span<const std::uint8_t> emblemPicture();

// The logo at the left of the game clock: PNG, 312 x 262, RGBA, white with the
// shape in alpha alone.
std::span<const std::uint8_t> logoPicture();

// The two portraits flanking the flag: PNG, 121 x 151, RGB each.
std::span<const std::uint8_t> portraitLeft();
std::span<const std::uint8_t> portraitRight();

// The window and program icon: a Windows icon file with one 225 x 225, 8-bit image.
std::span<const std::uint8_t> appIcon();

}  // namespace assets
