#include "raster/draw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// Where the canvas keeps the plane point (x, y).
Pixel* canvasPixel(Canvas& canvas, int x, int y) {
    return canvas.image.row(y - canvas.originY) + (x - canvas.originX);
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

Pixel blendPixel(Pixel beneath, Pixel source) {
    const auto alpha = std::uint8_t(source >> 24);
    const auto channel = [&](int shift) {
        return Pixel(blendChannel(std::uint8_t(beneath >> shift), std::uint8_t(source >> shift), alpha)) << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

// An enlarged picture repeats each source row several times: a repeated row is
// copied from the one just drawn instead of being gathered again.
void copyRows(Canvas& canvas, const Rect& area, const Rect& dest, const Image& source) {
    if (dest.width == source.width && dest.height == source.height) {  // drawn at its own size
        for (int y = area.y; y < area.bottom(); ++y) {
            std::copy_n(source.row(y - dest.y) + (area.x - dest.x), area.width, canvasPixel(canvas, area.x, y));
        }
        return;
    }
    const std::vector<int> columns = sourceColumns(area, dest, source.width);
    const Pixel* previous = nullptr;
    int previousRow = -1;
    for (int y = area.y; y < area.bottom(); ++y) {
        const int row = sourceRow(y, dest, source.height);
        Pixel* out = canvasPixel(canvas, area.x, y);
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
        Pixel* out = canvasPixel(canvas, area.x, y);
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
        std::fill_n(canvasPixel(canvas, target.x, y), target.width, colour);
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

}  // namespace raster
