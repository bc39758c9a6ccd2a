#pragma once
// The labels' tests' form: grey, with white and black text, and where its ink lies.

#include <algorithm>
#include <utility>

#include "tests/support/form_fixture.h"
#include "toolkit/label.h"

namespace testsupport {

constexpr raster::Pixel white = raster::rgb(255, 255, 255);
constexpr raster::Pixel black = raster::rgb(0, 0, 0);

struct LabelTest : GreyForm<400, 100> {
    // The columns in which any pixel differs from the form's colour.
    std::pair<int, int> inkColumns(const raster::Image& image) {
        int first = image.width, last = -1;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (image.at(x, y) != grey) first = std::min(first, x), last = std::max(last, x);
        return {first, last};
    }
};

// Room for a clock's figures and a line of a panel's text.
struct LabelGlyphTest : GreyForm<1000, 260> {};

inline toolkit::LabelStyle whiteText(int height = 30) { return {.font = {"DejaVu Sans", height}, .colour = white}; }

}  // namespace testsupport
