/*
 * Places shared glyph shapes at pixel positions, adds their coverage into a target, and bounds
 * where two placed lists differ so only that area is redrawn.
 */
#include "toolkit/placed_glyphs.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "raster/draw.h"

namespace toolkit {

std::pair<int, int> pixelAndStep(double at) {
    // Rounding to the nearest 64th before flooring keeps the step in 0..63 even for negative
    // places: -0.25 gives fine -16, pixel -1, step 48.
    const auto fine = std::int64_t(std::llround(at * glyphSteps));
    const auto pixel = std::int64_t(std::floor(double(fine) / glyphSteps));
    return {int(pixel), int(fine - pixel * glyphSteps)};
}

PlacedGlyph placeGlyph(std::shared_ptr<const GlyphShape> shape, int pixelX, int pixelY) {
    const raster::Rect area{pixelX + shape->offsetX, pixelY + shape->offsetY, shape->coverage.width,
                            shape->coverage.height};
    return {std::move(shape), area};
}

void addGlyphs(const std::vector<PlacedGlyph>& glyphs, const raster::Rect& area, raster::Coverage& into) {
    for (const PlacedGlyph& g : glyphs) {
        // Glyphs wholly outside area are skipped; the offsets place each shape relative to area's
        // top-left corner, which is into's origin.
        if (g.area.intersected(area).empty()) continue;
        raster::addCoverage(into, g.area.x - area.x, g.area.y - area.y, g.shape->coverage);
    }
}

// Outside the glyphs between the common start and end, the same glyphs cover each pixel in
// the same order, so its ink is the same.
raster::Rect differingArea(const std::vector<PlacedGlyph>& before, const std::vector<PlacedGlyph>& after) {
    const auto [beforeStart, afterStart] = std::ranges::mismatch(before, after);
    // The reverse scan is bounded by where the forward one stopped, so no glyph counts as both
    // common start and common end.
    const auto [beforeEnd, afterEnd] = std::mismatch(before.rbegin(), std::make_reverse_iterator(beforeStart),
                                                     after.rbegin(), std::make_reverse_iterator(afterStart));
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    const auto include = [&](const PlacedGlyph& g) {
        if (g.area.empty()) return;
        left = std::min(left, g.area.x), top = std::min(top, g.area.y);
        right = std::max(right, g.area.right()), bottom = std::max(bottom, g.area.bottom());
    };
    std::for_each(beforeStart, beforeEnd.base(), include);
    std::for_each(afterStart, afterEnd.base(), include);
    // Identical lists, or differing glyphs that all have empty areas, leave left above right and
    // give an empty rectangle.
    return left > right ? raster::Rect{} : raster::Rect{left, top, right - left, bottom - top};
}

}  // namespace toolkit
