#include "toolkit/qt/glyph_shapes.h"

#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <vector>

#include "raster/draw.h"

namespace toolkit {
namespace {

// A glyph of a font at a place within its first pixel, in glyphSteps: one shape.
struct GlyphKey {
    QRawFont font;
    quint32 glyph = 0;
    int stepX = 0;
    int stepY = 0;
    friend bool operator==(const GlyphKey&, const GlyphKey&) = default;
};

struct GlyphKeyHash {
    size_t operator()(const GlyphKey& key) const { return qHashMulti(0, key.font, key.glyph, key.stepX, key.stepY); }
};

using Kept = GlyphCache<GlyphKey, GlyphKeyHash>;

// The kept shapes' keys hold Qt's font engines, which must go before the application object
// does: they are dropped as it ends, not after main() has returned.
Kept& kept() {
    static Kept instance;
    static const bool dropAtExit = (qAddPostRoutine([] { instance.clear(); }), true);
    Q_UNUSED(dropAtExit);
    return instance;
}

raster::Coverage coverageOf(const QImage& ink) {
    raster::Coverage coverage(ink.width(), ink.height());
    for (int y = 0; y < ink.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(ink.constScanLine(y));
        std::transform(row, row + ink.width(), coverage.row(y), [](QRgb p) { return std::uint8_t(qAlpha(p)); });
    }
    return coverage;
}

// Into 32-bit pixels: Qt fills a large outline painted into 8-bit alpha on its thread pool,
// waking two more threads for each new figure a clock shows.
QImage clearInk(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    return image;
}

// The glyph drawn by Qt at (stepX, stepY) / glyphSteps within its first pixel, with room
// around it for the ink that antialiasing and hinting put beyond its outline.
GlyphShape drawShape(const GlyphKey& key) {
    const QRectF bounds = key.font.boundingRect(key.glyph);
    if (bounds.isEmpty()) return {};
    constexpr int room = 2;
    const QPoint offset(int(std::floor(bounds.left())) - room, int(std::floor(bounds.top())) - room);
    const QSize size(int(std::ceil(bounds.right())) + 1 + room - offset.x(),
                     int(std::ceil(bounds.bottom())) + 1 + room - offset.y());
    QImage ink = clearInk(size);
    QGlyphRun run;
    run.setRawFont(key.font);
    run.setGlyphIndexes({key.glyph});
    run.setPositions(
        {QPointF(double(key.stepX) / glyphSteps - offset.x(), double(key.stepY) / glyphSteps - offset.y())});
    {
        QPainter painter(&ink);
        painter.setPen(Qt::white);
        painter.drawGlyphRun({}, run);
    }
    return {offset.x(), offset.y(), coverageOf(ink)};
}

bool decorated(const QGlyphRun& run) { return run.underline() || run.overline() || run.strikeOut(); }

// Qt starts a run's lines at the point the run is drawn at, not at its first glyph: the run
// is drawn from its leftmost glyph.
void drawDecorated(QPainter& painter, QPointF origin, QGlyphRun run) {
    QList<QPointF> positions = run.positions();
    if (positions.isEmpty()) return;
    const double left = std::ranges::min(positions, {}, &QPointF::x).x();
    for (QPointF& at : positions) at.rx() -= left;
    run.setPositions(positions);
    painter.drawGlyphRun(origin + QPointF(left, 0), run);
}

}  // namespace

std::vector<PlacedGlyph> placeGlyphs(const QList<QGlyphRun>& runs, QPoint origin) {
    std::vector<PlacedGlyph> placed;
    for (const QGlyphRun& run : runs) {
        if (decorated(run)) continue;
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const auto [x, stepX] = pixelAndStep(origin.x() + positions[i].x());
            const auto [y, stepY] = pixelAndStep(origin.y() + positions[i].y());
            placed.push_back(placeGlyph(kept().shapeOf({font, glyphs[i], stepX, stepY}, drawShape), x, y));
        }
    }
    return placed;
}

bool anyDecorated(const QList<QGlyphRun>& runs) { return std::ranges::any_of(runs, decorated); }

void addDecoratedRuns(const QList<QGlyphRun>& runs, QPoint origin, raster::Coverage& into) {
    QImage decorations = clearInk({into.width, into.height});
    {
        QPainter painter(&decorations);
        painter.setPen(Qt::white);
        for (const QGlyphRun& run : runs) {
            if (decorated(run)) drawDecorated(painter, origin, run);
        }
    }
    raster::addCoverage(into, 0, 0, coverageOf(decorations));
}

std::size_t keptGlyphShapeBytes() { return kept().bytes(); }

}  // namespace toolkit
