#pragma once
// A shaped line's glyphs placed in a coverage, whatever drew their shapes: each face draws a
// glyph once for its font and its place within a pixel, and keeps it; a clock's tick changes a
// few characters whose shapes are already known.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "raster/image.h"

namespace toolkit {

// A glyph's ink, with its coverage's top-left corner from the glyph's whole-pixel origin.
struct GlyphShape {
    int offsetX = 0;
    int offsetY = 0;
    raster::Coverage coverage;
};

// A glyph of a laid-out line where a coverage holds its shape. One glyph of one font at one
// place within a pixel is one shape, kept once: the same shape is the same glyph.
struct PlacedGlyph {
    std::shared_ptr<const GlyphShape> shape;
    raster::Rect area;  // of its shape, in the coverage
    friend bool operator==(const PlacedGlyph&, const PlacedGlyph&) = default;
};

// Places within a pixel at which a glyph's shape is drawn, as fine as Qt positions glyphs.
constexpr int glyphSteps = 64;
// A place split into its whole pixel and its step within that pixel.
std::pair<int, int> pixelAndStep(double at);
// The glyph whose shape is `shape`, its origin's whole pixel at (pixelX, pixelY).
PlacedGlyph placeGlyph(std::shared_ptr<const GlyphShape> shape, int pixelX, int pixelY);

// Adds what the shapes of `glyphs` cover of `area` of their coverage to `into`, which holds
// that area from its top-left corner.
void addGlyphs(const std::vector<PlacedGlyph>& glyphs, const raster::Rect& area, raster::Coverage& into);
// Where two lists of glyphs leave their common start and end, the area of every glyph either
// has there: all the ink in which the lists differ lies inside it.
raster::Rect differingArea(const std::vector<PlacedGlyph>& before, const std::vector<PlacedGlyph>& after);

}  // namespace toolkit
