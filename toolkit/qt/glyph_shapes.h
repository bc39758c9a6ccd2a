#pragma once
// The shapes of laid-out text as coverage. Qt draws glyphs this large as outlines, path
// by path, every time; a clock's tick changes a few characters whose shapes are already
// known. Each glyph is drawn by Qt once for its font and its place within a pixel, and kept.

#include <QGlyphRun>
#include <QList>
#include <QPoint>

#include "raster/image.h"

namespace toolkit {

// Adds the shapes of `runs` (a layout's glyph runs) to `into`, the layout's origin at
// `origin` of `into`. Underlined or struck-out runs are drawn by Qt as they stand.
void addGlyphRuns(const QList<QGlyphRun>& runs, QPoint origin, raster::Coverage& into);

// The most bytes the kept shapes hold, and what they hold now.
constexpr qsizetype glyphShapeBudgetBytes = qsizetype(4) << 20;
qsizetype keptGlyphShapeBytes();

}  // namespace toolkit
