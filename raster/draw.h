#pragma once
// Fitting a picture into a box and drawing it: nearest-neighbour scaling,
// copied when the picture has no alpha, blended over what lies beneath when it has.

#include <cstddef>
#include <optional>

#include "raster/image.h"

namespace raster {

struct FitSwitches {
    bool stretch = false;
    bool proportional = false;
    bool center = false;
};

// The rectangle a w x h picture is drawn in, for a box of boxWidth x boxHeight,
// relative to the box's top-left corner. May be larger than the box.
Rect fitPicture(int w, int h, int boxWidth, int boxHeight, FitSwitches switches);

// One channel of the blend: (beneath * (255 - alpha) + source * alpha + 127) / 255.
constexpr std::uint8_t blendChannel(std::uint8_t beneath, std::uint8_t source, std::uint8_t alpha) {
    return std::uint8_t((beneath * (255 - alpha) + source * alpha + 127) / 255);
}

// `source` blended over the opaque `beneath` by the source's alpha, every channel as
// blendChannel gives it. The three channels are worked in 16-bit lanes of one word, the
// division by 255 rounded as (x + 128 + ((x + 128) >> 8)) >> 8, exact over the blend's range.
constexpr Pixel blendPixel(Pixel beneath, Pixel source) {
    constexpr std::uint64_t lanes = 0x0000'00FF'00FF'00FFull;
    const auto spread = [](Pixel p) { return std::uint64_t(p & 0x00FF00FFu) | (std::uint64_t(p & 0x0000FF00u) << 24); };
    const std::uint64_t alpha = source >> 24;
    std::uint64_t t = spread(source) * alpha + spread(beneath) * (255 - alpha) + 0x0000'0080'0080'0080ull;
    t = ((t + ((t >> 8) & lanes)) >> 8) & lanes;
    return 0xFF000000u | Pixel(t & 0x00FF00FFu) | Pixel((t >> 24) & 0x0000FF00u);
}

// A target buffer that shows part of a larger plane: its pixel (0, 0) is the plane's point
// (originX, originY). All rectangles are in plane coordinates. The pixels are an Image's or
// any rows of opaque 0xFFRRGGBB pixels, such as a window's back buffer, `stride` apart.
struct Canvas {
    Pixel* pixels = nullptr;
    int stride = 0;  // in pixels
    int width = 0;
    int height = 0;
    int originX = 0;
    int originY = 0;

    Canvas(Pixel* pixels, int stride, int width, int height, int originX = 0, int originY = 0)
        : pixels(pixels), stride(stride), width(width), height(height), originX(originX), originY(originY) {}
    explicit Canvas(Image& image, int originX = 0, int originY = 0)
        : Canvas(image.pixels.data(), image.width, image.width, image.height, originX, originY) {}

    Rect bounds() const { return {originX, originY, width, height}; }
    // Where the canvas keeps the plane point (x, y).
    Pixel* at(int x, int y) const {
        return pixels + std::ptrdiff_t(y - originY) * stride + std::ptrdiff_t(x - originX);
    }
};

// Fills the part of `area` that lies inside `clip` and the canvas.
void fillRect(Canvas& canvas, const Rect& area, const Rect& clip, Pixel colour);

// Draws `source` scaled to `dest`, target pixel (x, y) of dest taking source pixel
// (trunc(x * w / dest.width), trunc(y * h / dest.height)), only inside `clip` and the canvas.
// Copies without alpha; with alpha, blends each channel over the canvas, which is
// opaque and stays so (alpha 255).
void drawScaled(Canvas& canvas, const Rect& dest, const Rect& clip, const Image& source);

// `source` at width x height, each pixel taken as drawScaled takes it and copied as it is,
// alpha included: drawing the result at its own size draws what drawScaled draws.
Image resampled(const Image& source, int width, int height);

// Paints `colour` through `coverage`, its top-left corner at plane point (x, y), only inside
// `clip` and the canvas: each channel blended over the opaque canvas by the coverage. Given
// `beneath`, the coverage lies on that colour instead, and all of its pixels are written.
void fillCoverage(Canvas& canvas, int x, int y, const Rect& clip, const Coverage& coverage, Pixel colour,
                  std::optional<Pixel> beneath = {});

// The smallest rectangle of `after` holding every value in which it differs from the part of
// `before` of its size at (x, y); empty where none does.
Rect changedArea(const Coverage& before, int x, int y, const Coverage& after);

// Lays `shape` over `into` with its top-left corner at (x, y) of `into`, as a shape drawn over
// another covers: a + b - ab / 255. What falls outside `into` is dropped.
void addCoverage(Coverage& into, int x, int y, const Coverage& shape);

}  // namespace raster
