#pragma once
// Fitting a picture into a box and drawing it: nearest-neighbour scaling,
// copied when the picture has no alpha, blended over what lies beneath when it has.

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

// A target buffer that shows part of a larger plane: pixel (0, 0) of `image`
// is the plane's point (originX, originY). All rectangles are in plane coordinates.
struct Canvas {
    Image& image;
    int originX = 0;
    int originY = 0;

    Rect bounds() const { return {originX, originY, image.width, image.height}; }
};

// Fills the part of `area` that lies inside `clip` and the canvas.
void fillRect(Canvas& canvas, const Rect& area, const Rect& clip, Pixel colour);

// Draws `source` scaled to `dest`, target pixel (x, y) of dest taking source pixel
// (trunc(x * w / dest.width), trunc(y * h / dest.height)), only inside `clip` and the canvas.
// Copies without alpha; with alpha, blends each channel over the canvas, which is
// opaque and stays so (alpha 255).
void drawScaled(Canvas& canvas, const Rect& dest, const Rect& clip, const Image& source);

}  // namespace raster
