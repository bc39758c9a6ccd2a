#pragma once
// The shapes of laid-out text as coverage. Qt draws glyphs this large as outlines, path
// by path, every time; each glyph is drawn by Qt once for its font and its place within a
// pixel, and kept.

#include <QGlyphRun>
#include <QList>
#include <QPoint>
#include <QRawFont>
#include <vector>

#include "toolkit/glyph_cache.h"
#include "toolkit/placed_glyphs.h"

namespace toolkit {

// The glyphs of `runs` (a layout's glyph runs), the layout's origin at `origin` of the
// coverage, in the order they are drawn. Underlined, overlined or struck-out runs have none
// here: Qt draws them as they stand, with addDecoratedRuns.
std::vector<PlacedGlyph> placeGlyphs(const QList<QGlyphRun>& runs, QPoint origin);

// Whether any of the runs is underlined, overlined or struck out.
bool anyDecorated(const QList<QGlyphRun>& runs);
// Adds what Qt draws of the decorated runs, over all else.
void addDecoratedRuns(const QList<QGlyphRun>& runs, QPoint origin, raster::Coverage& into);

// What the kept shapes hold now.
std::size_t keptGlyphShapeBytes();

}  // namespace toolkit
