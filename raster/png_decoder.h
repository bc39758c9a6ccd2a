#pragma once
// PNG decoding of our own over zlib's inflate: every colour type at every bit depth the
// format allows, plain or Adam7-interlaced, with tRNS (palette alphas, or a grey or RGB
// colour key compared at the picture's own depth). Samples of 1, 2 or 4 bits are scaled
// to fill 0 to 255 (v * 255 / (2^depth - 1)); a 16-bit sample keeps its high byte
// (v >> 8). Anything else is a DecodeError, never a guess. Memory follows the image
// data actually inflated, not the header's claim.

#include <cstdint>
#include <span>

#include "raster/decode_error.h"
#include "raster/image.h"

namespace raster {

// Throws DecodeError naming the check that failed. hasAlpha is set for grey+alpha,
// truecolour+alpha and any picture with a tRNS chunk.
Image decodePng(std::span<const std::uint8_t> bytes);

}  // namespace raster
