#pragma once
// Undoing the five PNG row filters (None, Sub, Up, Average, Paeth) in place.
// Used by the PNG decoder only.

#include <cstddef>
#include <cstdint>
#include <span>

namespace raster::png {

// `rows` holds `height` rows of one filter-type byte followed by `rowBytes` bytes,
// exactly as inflated. Each row is unfiltered in place against the one above it;
// `pixelBytes` is the distance to the byte on the left. Throws DecodeError for an
// unknown filter type.
void unfilterRows(std::span<std::uint8_t> rows, std::size_t rowBytes, std::size_t height, std::size_t pixelBytes);

}  // namespace raster::png
