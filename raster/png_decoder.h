#pragma once
// PNG decoding of our own over zlib's inflate. Non-interlaced 8-bit greyscale,
// grey + alpha, truecolour, truecolour + alpha and palette images, with tRNS
// (palette alpha or a colour key); anything else is a DecodeError, never a guess.

#include <cstdint>
#include <span>

#include "raster/decode_error.h"
#include "raster/image.h"

namespace raster {

// Throws DecodeError naming the check that failed. hasAlpha is set for grey+alpha,
// truecolour+alpha and any picture with a tRNS chunk.
Image decodePng(std::span<const std::uint8_t> bytes);

}  // namespace raster
