#pragma once
// Pixel buffers and the geometry the drawing code works in. No toolkit here.

#include <cstdint>
#include <vector>

namespace raster {

// 0xAARRGGBB, straight (not premultiplied) alpha: the layout of Qt's ARGB32
// and RGB32 images on a little-endian machine, so a finished buffer can be
// handed over without conversion.
using Pixel = std::uint32_t;

constexpr Pixel rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return 0xFF000000u | (Pixel(r) << 16) | (Pixel(g) << 8) | Pixel(b);
}

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;

    int right() const { return x + width; }    // one past the last column
    int bottom() const { return y + height; }  // one past the last row
    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(int px, int py) const { return px >= x && px < right() && py >= y && py < bottom(); }
    Rect intersected(const Rect& other) const;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The most pixels a decoded picture may have. A header claiming more is refused
// before anything is allocated: the largest built-in picture has under a million.
constexpr std::uint64_t maxImagePixels = std::uint64_t(1) << 26;

struct Image {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;      // false: every pixel's alpha is 255 and drawing copies
    std::vector<Pixel> pixels;  // row-major, width * height

    Image() = default;
    // Opaque black without alpha, fully transparent with it. Throws std::invalid_argument
    // for a negative size or one past maxImagePixels.
    Image(int w, int h, bool alpha = false);
    Pixel& at(int x, int y) { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    Pixel at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    // The first pixel of row y, for loops that walk a row.
    Pixel* row(int y) { return pixels.data() + std::size_t(y) * std::size_t(width); }
    const Pixel* row(int y) const { return pixels.data() + std::size_t(y) * std::size_t(width); }
};

// How much of each pixel a shape covers, 0 (none) to 255 (all): a text's ink before it
// has a colour. Row-major, width * height.
struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> values;

    Coverage() = default;
    // Nothing covered. Throws std::invalid_argument for a size Image refuses.
    Coverage(int w, int h);
    std::uint8_t* row(int y) { return values.data() + std::size_t(y) * std::size_t(width); }
    const std::uint8_t* row(int y) const { return values.data() + std::size_t(y) * std::size_t(width); }
};

}  // namespace raster
