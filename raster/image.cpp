/*
 * Builds the sized Image and Coverage buffers, both checked by one shared size test, and
 * intersects rectangles.
 */
#include "raster/image.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace raster {

Rect Rect::intersected(const Rect& other) const {
    const int left = std::max(x, other.x);
    const int top = std::max(y, other.y);
    const int r = std::min(right(), other.right());
    const int b = std::min(bottom(), other.bottom());
    // Rectangles that only touch or do not meet give the default empty Rect; for example
    // {0,0,10,10} and {5,5,10,10} give {5,5,5,5}.
    if (r <= left || b <= top) {
        return {};
    }
    return {left, top, r - left, b - top};
}

namespace {

std::size_t checkedPixelCount(int w, int h) {
    // The product is taken in 64 bits, so it cannot wrap; a zero side passes and gives an empty
    // buffer.
    if (w < 0 || h < 0 || std::uint64_t(w) * std::uint64_t(h) > maxImagePixels) {
        throw std::invalid_argument("raster: bad image size " + std::to_string(w) + " x " + std::to_string(h));
    }
    return std::size_t(w) * std::size_t(h);
}

}  // namespace

Image::Image(int w, int h, bool alpha)
    : width(w), height(h), hasAlpha(alpha), pixels(checkedPixelCount(w, h), alpha ? Pixel(0) : rgb(0, 0, 0)) {}

Coverage::Coverage(int w, int h) : width(w), height(h), values(checkedPixelCount(w, h), 0) {}

}  // namespace raster
