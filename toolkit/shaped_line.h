#pragma once
// One line of text shaped by the window system's text engine, laid out from its left end
// whatever its reading direction: bidirectional, Persian joined, missing characters taken
// from another face. Its shapes are drawn into coverage, which a label paints in its colour.

#include <memory>
#include <vector>

#include "raster/image.h"
#include "toolkit/font_request.h"
#include "toolkit/text.h"

namespace toolkit {

// A shaped line's glyphs placed in a coverage, each where its shape lies there: enough to
// draw any part of the line again, and to tell where another placement differs from it.
class PlacedLine {
public:
    PlacedLine();
    ~PlacedLine();
    PlacedLine(PlacedLine&&) noexcept;
    PlacedLine& operator=(PlacedLine&&) noexcept;

    // Whether some of it (an underlined character) is drawn only whole, never in part.
    bool decorated() const;
    // Adds what the line covers of `area` of its coverage to `into`, which holds that area
    // from its top-left corner.
    void addTo(const raster::Rect& area, raster::Coverage& into) const;
    // Where the two leave their common start and end, the area of every glyph either has
    // there: all the ink in which they differ lies inside it.
    raster::Rect differingArea(const PlacedLine& other) const;

    struct Native;

private:
    friend class ShapedLine;
    std::unique_ptr<Native> native_;
};

class ShapedLine {
public:
    // `underlined` are indices into `text`; a right-to-left line orders its words right to left.
    ShapedLine(const Font& font, StringView text, const std::vector<std::size_t>& underlined, bool rightToLeft);
    ~ShapedLine();
    ShapedLine(const ShapedLine&) = delete;
    ShapedLine& operator=(const ShapedLine&) = delete;

    int width() const;  // whole device pixels
    // Its glyphs placed with the line's left end and top at (x, y) of a coverage.
    PlacedLine place(int x, int y) const;

private:
    struct Native;
    std::unique_ptr<Native> native_;
};

}  // namespace toolkit
