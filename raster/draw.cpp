#include "raster/draw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace raster {

namespace {

// Shrinks (or, with Stretch, grows) w x h to fit the box with its aspect kept,
// the way the designer's picture component does it, truncating at each step.
Rect proportionalSize(int w, int h, int boxWidth, int boxHeight) {
    const double ratio = double(w) / double(h);
    int newWidth = 0;
    int newHeight = 0;
    if (w > h) {
        newWidth = boxWidth;
        newHeight = int(std::trunc(boxWidth / ratio));
        if (newHeight > boxHeight) {
            newHeight = boxHeight;
            newWidth = int(std::trunc(boxHeight * ratio));
        }
    } else {
        newHeight = boxHeight;
        newWidth = int(std::trunc(boxHeight * ratio));
        if (newWidth > boxWidth) {
            newWidth = boxWidth;
            newHeight = int(std::trunc(boxWidth / ratio));
        }
    }
    return {0, 0, newWidth, newHeight};
}

// The source column of each target column of `area`, worked out once per draw
// so the row loops only index.
std::vector<int> sourceColumns(const Rect& area, const Rect& dest, int sourceWidth) {
    std::vector<int> columns(std::size_t(area.width));
    for (int i = 0; i < area.width; ++i) {
        const std::int64_t x = std::int64_t(area.x - dest.x) + i;
        columns[std::size_t(i)] = int(x * sourceWidth / dest.width);
    }
    return columns;
}

int sourceRow(int planeY, const Rect& dest, int sourceHeight) {
    return int(std::int64_t(planeY - dest.y) * sourceHeight / dest.height);
}

// An enlarged picture repeats each source row several times: a repeated row is
// copied from the one just drawn instead of being gathered again.
void copyRows(Canvas& canvas, const Rect& area, const Rect& dest, const Image& source) {
    if (dest.width == source.width && dest.height == source.height) {  // drawn at its own size
        for (int y = area.y; y < area.bottom(); ++y) {
            std::copy_n(source.row(y - dest.y) + (area.x - dest.x), area.width, canvas.at(area.x, y));
        }
        return;
    }
    const std::vector<int> columns = sourceColumns(area, dest, source.width);
    const Pixel* previous = nullptr;
    int previousRow = -1;
    for (int y = area.y; y < area.bottom(); ++y) {
        const int row = sourceRow(y, dest, source.height);
        Pixel* out = canvas.at(area.x, y);
        if (row == previousRow) {
            std::copy_n(previous, area.width, out);
        } else {
            const Pixel* in = source.row(row);
            for (int i = 0; i < area.width; ++i) {
                out[i] = in[columns[std::size_t(i)]];
            }
        }
        previous = out;
        previousRow = row;
    }
}

// Opaque and clear pixels, most of a logo or an emblem, skip the arithmetic:
// the blend gives exactly the source or exactly what lies beneath for them.
void blendRows(Canvas& canvas, const Rect& area, const Rect& dest, const Image& source) {
    const std::vector<int> columns = sourceColumns(area, dest, source.width);
    for (int y = area.y; y < area.bottom(); ++y) {
        const Pixel* in = source.row(sourceRow(y, dest, source.height));
        Pixel* out = canvas.at(area.x, y);
        for (int i = 0; i < area.width; ++i) {
            const Pixel s = in[columns[std::size_t(i)]];
            const Pixel alpha = s >> 24;
            if (alpha == 255) {
                out[i] = s;
            } else if (alpha != 0) {
                out[i] = blendPixel(out[i], s);
            }
        }
    }
}

// Eight coverage values at once: most of a glyph's box is wholly clear or wholly inked.
std::uint64_t eightAt(const std::uint8_t* values) {
    std::uint64_t eight = 0;
    std::memcpy(&eight, values, sizeof eight);
    return eight;
}

// A row of `colour` through coverage. Eight clear values leave their pixels, or give `clear`
// when the row lies on a known colour; eight full ones give the colour; `shade` makes the rest.
template <class Shade>
void coverageRow(Pixel* out, const std::uint8_t* coverage, int width, Pixel colour, std::optional<Pixel> clear,
                 const Shade& shade) {
    int i = 0;
    for (; i + 8 <= width; i += 8) {
        const std::uint64_t eight = eightAt(coverage + i);
        if (eight == 0) {
            if (clear) std::fill_n(out + i, 8, *clear);
        } else if (eight == ~std::uint64_t(0)) {
            std::fill_n(out + i, 8, colour);
        } else {
            for (int k = i; k < i + 8; ++k) out[k] = shade(out[k], coverage[k]);
        }
    }
    for (; i < width; ++i) out[i] = shade(out[i], coverage[i]);
}

std::uint8_t over(std::uint8_t beneath, std::uint8_t above) {
    return std::uint8_t(beneath + above - (beneath * above + 127) / 255);
}

}  // namespace

Rect fitPicture(int w, int h, int boxWidth, int boxHeight, FitSwitches switches) {
    Rect fitted{0, 0, w, h};
    if (switches.stretch || (switches.proportional && (w > boxWidth || h > boxHeight))) {
        fitted = (switches.proportional && w > 0 && h > 0) ? proportionalSize(w, h, boxWidth, boxHeight)
                                                           : Rect{0, 0, boxWidth, boxHeight};
    }
    if (switches.center) {
        fitted.x = (boxWidth - fitted.width) / 2;
        fitted.y = (boxHeight - fitted.height) / 2;
    }
    return fitted;
}

void fillRect(Canvas& canvas, const Rect& area, const Rect& clip, Pixel colour) {
    const Rect target = area.intersected(clip).intersected(canvas.bounds());
    for (int y = target.y; y < target.bottom(); ++y) {
        std::fill_n(canvas.at(target.x, y), target.width, colour);
    }
}

void drawScaled(Canvas& canvas, const Rect& dest, const Rect& clip, const Image& source) {
    if (dest.empty() || source.width <= 0 || source.height <= 0) {
        return;
    }
    const Rect area = dest.intersected(clip).intersected(canvas.bounds());
    if (area.empty()) {
        return;
    }
    if (source.hasAlpha) {
        blendRows(canvas, area, dest, source);
    } else {
        copyRows(canvas, area, dest, source);
    }
}

Image resampled(const Image& source, int width, int height) {
    Image result(width, height, source.hasAlpha);
    if (source.width <= 0 || source.height <= 0) return result;
    Canvas canvas{result};
    const Rect all{0, 0, width, height};
    if (!all.empty()) copyRows(canvas, all, all, source);
    return result;
}

void fillCoverage(Canvas& canvas, int x, int y, const Rect& clip, const Coverage& coverage, Pixel colour,
                  std::optional<Pixel> beneath) {
    const Rect area = Rect{x, y, coverage.width, coverage.height}.intersected(clip).intersected(canvas.bounds());
    if (area.empty()) return;
    const auto withAlpha = [&](std::uint8_t c) { return (colour & 0x00FFFFFFu) | (Pixel(c) << 24); };
    std::array<Pixel, 256> shades{};  // on a known colour, each coverage gives one pixel
    if (beneath) {
        for (unsigned c = 0; c < 256; ++c) shades[c] = blendPixel(*beneath, withAlpha(std::uint8_t(c)));
    }
    const auto onBeneath = [&](Pixel, std::uint8_t c) { return shades[c]; };
    const auto onCanvas = [&](Pixel under, std::uint8_t c) { return c == 0 ? under : blendPixel(under, withAlpha(c)); };
    for (int row = area.y; row < area.bottom(); ++row) {
        const std::uint8_t* in = coverage.row(row - y) + (area.x - x);
        Pixel* out = canvas.at(area.x, row);
        if (beneath) {
            coverageRow(out, in, area.width, colour, beneath, onBeneath);
        } else {
            coverageRow(out, in, area.width, colour, std::nullopt, onCanvas);
        }
    }
}

Rect changedArea(const Coverage& before, int x, int y, const Coverage& after) {
    const int width = after.width;
    int top = -1, bottom = -1, left = width, right = -1;
    for (int row = 0; row < after.height; ++row) {
        const std::uint8_t* a = before.row(y + row) + x;
        const std::uint8_t* b = after.row(row);
        if (std::memcmp(a, b, std::size_t(width)) == 0) continue;
        if (top < 0) top = row;
        bottom = row;
        // Eight values at a time from either end: the rows differ somewhere between.
        int first = 0;
        while (first + 8 <= width && eightAt(a + first) == eightAt(b + first)) first += 8;
        while (a[first] == b[first]) ++first;
        int end = width;
        while (end >= 8 && eightAt(a + end - 8) == eightAt(b + end - 8)) end -= 8;
        while (a[end - 1] == b[end - 1]) --end;
        left = std::min(left, first);
        right = std::max(right, end - 1);
    }
    if (top < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

// Glyphs' shapes seldom overlap: where one side of eight values is clear, the other is taken whole.
void addCoverage(Coverage& into, int x, int y, const Coverage& shape) {
    const Rect area = Rect{x, y, shape.width, shape.height}.intersected({0, 0, into.width, into.height});
    for (int row = area.y; row < area.bottom(); ++row) {
        const std::uint8_t* in = shape.row(row - y) + (area.x - x);
        std::uint8_t* out = into.row(row) + area.x;
        int i = 0;
        for (; i + 8 <= area.width; i += 8) {
            if (eightAt(in + i) == 0) continue;
            if (eightAt(out + i) == 0) {
                std::memcpy(out + i, in + i, 8);
                continue;
            }
            for (int k = i; k < i + 8; ++k) out[k] = over(out[k], in[k]);
        }
        for (; i < area.width; ++i) out[i] = over(out[i], in[i]);
    }
}

}  // namespace raster
