#pragma once
// A JPEG picture over libjpeg: the header is read when it is made; the pixels are decoded
// in full (24-bit colour) on each call for them and not kept, the bytes are. A file is
// refused at libjpeg's first corrupt-data warning, past 100 progressive scans, or when its
// whole-picture buffers would need more memory than its size can fill.

#include <cstdint>
#include <span>

#include "raster/decode_error.h"
#include "raster/image.h"

namespace raster {

class JpegPicture {
public:
    // Reads the header only. Throws DecodeError. The bytes must outlive the picture.
    explicit JpegPicture(std::span<const std::uint8_t> bytes);

    int width() const { return width_; }
    int height() const { return height_; }

    // Decodes the whole picture. Throws DecodeError on bad or truncated data.
    Image decode() const;

    // How many times the pixels were decoded whole.
    int decodeCount() const { return decodeCount_; }

private:
    std::span<const std::uint8_t> bytes_;
    int width_ = 0;
    int height_ = 0;
    mutable int decodeCount_ = 0;
};

}  // namespace raster
