#pragma once
// A shaped line's ink as a label keeps it, and where in it the ink lies.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "toolkit/shaped_line.h"

namespace testsupport {

// The line drawn from its left end and top at (margin, margin) of a coverage with that much
// room on every side, for ink beyond its advance and height.
struct LineInk {
    int margin;
    raster::Coverage ink;
};

inline LineInk inkOf(const toolkit::Font& font, toolkit::StringView text, bool rightToLeft = false,
                     const std::vector<std::size_t>& underlined = {}) {
    const toolkit::ShapedLine line(font, text, underlined, rightToLeft);
    const int margin = std::max(4, font.pixelSize() / 2);
    LineInk drawn{margin, raster::Coverage(line.width() + 2 * margin, font.lineHeight() + 2 * margin)};
    line.place(margin, margin).addTo({0, 0, drawn.ink.width, drawn.ink.height}, drawn.ink);
    return drawn;
}

// How much ink a column holds.
inline int columnInk(const raster::Coverage& ink, int x) {
    int sum = 0;
    for (int y = 0; y < ink.height; ++y) sum += ink.row(y)[x];
    return sum;
}

// The first and last column with ink, {-1, -1} for none.
inline std::pair<int, int> inkColumns(const raster::Coverage& ink) {
    std::pair columns{-1, -1};
    for (int x = 0; x < ink.width; ++x)
        if (columnInk(ink, x) > 0) columns = {columns.first < 0 ? x : columns.first, x};
    return columns;
}

// The first and last row with ink, {-1, -1} for none.
inline std::pair<int, int> inkRows(const raster::Coverage& ink) {
    std::pair rows{-1, -1};
    for (int y = 0; y < ink.height; ++y)
        if (std::any_of(ink.row(y), ink.row(y) + ink.width, [](std::uint8_t v) { return v > 0; }))
            rows = {rows.first < 0 ? y : rows.first, y};
    return rows;
}

inline long totalInk(const raster::Coverage& ink) {
    long sum = 0;
    for (std::uint8_t v : ink.values) sum += v;
    return sum;
}

// How far `width` columns of `a` from column `ax` are from those of `b` from `bx`, as the share
// of their ink in which they differ: 0 the same, 1 nothing in common.
inline double inkDistance(const raster::Coverage& a, int ax, const raster::Coverage& b, int bx, int width) {
    long differ = 0, all = 0;
    for (int y = 0; y < std::min(a.height, b.height); ++y)
        for (int x = 0; x < width; ++x) {
            const int va = ax + x >= 0 && ax + x < a.width ? a.row(y)[ax + x] : 0;
            const int vb = bx + x >= 0 && bx + x < b.width ? b.row(y)[bx + x] : 0;
            differ += std::abs(va - vb), all += std::max(va, vb);
        }
    return all == 0 ? 0 : double(differ) / double(all);
}

}  // namespace testsupport
