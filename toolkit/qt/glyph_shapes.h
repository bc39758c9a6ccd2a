#pragma once
// The shapes of laid-out text as coverage. Qt draws glyphs this large as outlines, path
// by path, every time; a clock's tick changes a few characters whose shapes are already
// known. Each glyph is drawn by Qt once for its font and its place within a pixel, and kept.

#include <QGlyphRun>
#include <QList>
#include <QPoint>
#include <QRawFont>
#include <vector>

#include "raster/image.h"

namespace toolkit {

// A glyph of a font at a place within its first pixel, in 64ths: one shape.
struct GlyphKey {
    QRawFont font;
    quint32 glyph = 0;
    int stepX = 0;
    int stepY = 0;
    friend bool operator==(const GlyphKey&, const GlyphKey&) = default;
};

// A glyph of a laid-out line where a coverage holds its shape.
struct PlacedGlyph {
    GlyphKey key;
    raster::Rect area;  // of its shape, in the coverage
    friend bool operator==(const PlacedGlyph&, const PlacedGlyph&) = default;
};

// The glyphs of `runs` (a layout's glyph runs), the layout's origin at `origin` of the
// coverage, in the order they are drawn. Underlined, overlined or struck-out runs have none
// here: Qt draws them as they stand, with addDecoratedRuns.
std::vector<PlacedGlyph> placeGlyphs(const QList<QGlyphRun>& runs, QPoint origin);
// Adds what the shapes of `glyphs` cover of `area` of their coverage to `into`, which holds
// that area from its top-left corner.
void addGlyphs(const std::vector<PlacedGlyph>& glyphs, const raster::Rect& area, raster::Coverage& into);
// Where two lists of glyphs leave their common start and end, the area of every glyph either
// has there: all the ink in which the lists differ lies inside it.
raster::Rect differingArea(const std::vector<PlacedGlyph>& before, const std::vector<PlacedGlyph>& after);

// Whether any of the runs is underlined, overlined or struck out.
bool anyDecorated(const QList<QGlyphRun>& runs);
// Adds what Qt draws of the decorated runs, over all else.
void addDecoratedRuns(const QList<QGlyphRun>& runs, QPoint origin, raster::Coverage& into);

// The most bytes the kept shapes hold, and what they hold now.
constexpr qsizetype glyphShapeBudgetBytes = qsizetype(4) << 20;
qsizetype keptGlyphShapeBytes();

}  // namespace toolkit
