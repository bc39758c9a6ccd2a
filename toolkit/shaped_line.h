#pragma once
// One line of text shaped by the window system's text engine, laid out from its left end
// whatever its reading direction: bidirectional, Persian joined, missing characters taken
// from another face. Its shapes are kept as coverage, which a label paints in its colour.

#include <memory>
#include <vector>

#include "raster/image.h"
#include "toolkit/font_request.h"
#include "toolkit/text.h"

namespace toolkit {

class ShapedLine {
public:
    // `underlined` are indices into `text`; a right-to-left line orders its words right to left.
    ShapedLine(const Font& font, StringView text, const std::vector<std::size_t>& underlined, bool rightToLeft);
    ~ShapedLine();
    ShapedLine(const ShapedLine&) = delete;
    ShapedLine& operator=(const ShapedLine&) = delete;

    int width() const;  // whole device pixels
    // Adds the line's shapes to `into`, the line's left end and top at (x, y) of `into`.
    void addTo(raster::Coverage& into, int x, int y) const;

private:
    struct Native;
    std::unique_ptr<Native> native_;
};

}  // namespace toolkit
