/*
 * Paints the frame as four one-pixel lines, each clipped to the area being repainted.
 */
#include "toolkit/bevel.h"

namespace toolkit {

void Bevel::paint(PaintContext& context) const {
    const raster::Rect& b = box();
    const raster::Rect& clip = context.area;
    raster::fillRect(context.canvas, {b.x, b.y, b.width, 1}, clip, shadow);
    raster::fillRect(context.canvas, {b.x, b.y, 1, b.height}, clip, shadow);
    // Highlight lines go after the shadow ones, so the bottom-left and top-right corner pixels end
    // as highlight.
    raster::fillRect(context.canvas, {b.x, b.bottom() - 1, b.width, 1}, clip, highlight);
    raster::fillRect(context.canvas, {b.right() - 1, b.y, 1, b.height}, clip, highlight);
}

}  // namespace toolkit
