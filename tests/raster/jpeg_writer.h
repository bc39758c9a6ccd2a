#pragma once
// JPEG fixtures made with libjpeg's compressor, for the reader's tests and benchmarks.

#include <cstdint>
#include <vector>

#include "raster/image.h"

namespace testsupport {

// The picture's colour channels (alpha ignored), baseline, at the given quality.
std::vector<std::uint8_t> encodeJpeg(const raster::Image& picture, int quality = 95);

// A one-component (greyscale) JPEG of the picture's green channel.
std::vector<std::uint8_t> encodeGreyJpeg(const raster::Image& picture, int quality = 95);

// A progressive greyscale JPEG of the picture's green channel in `scans` scans (64 to 127).
std::vector<std::uint8_t> encodeProgressiveGreyJpeg(const raster::Image& picture, int scans);

// A smooth colour gradient with some detail: the kind of picture JPEG is for.
raster::Image gradientPicture(int width, int height);

}  // namespace testsupport
