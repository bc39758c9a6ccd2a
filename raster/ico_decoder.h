#pragma once
// Windows icon files holding one 8-bit palette image, as the program's icon is made.
// Other icon kinds are a DecodeError.

#include <cstdint>
#include <span>

#include "raster/decode_error.h"
#include "raster/image.h"

namespace raster {

// The first image of the icon; pixels whose mask bit is set come out fully transparent.
Image decodeIco(std::span<const std::uint8_t> bytes);

}  // namespace raster
