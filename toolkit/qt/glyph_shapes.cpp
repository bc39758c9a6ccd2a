#include "toolkit/qt/glyph_shapes.h"

#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "raster/draw.h"

namespace toolkit {

// Where QHash looks for it, beside the key.
size_t qHash(const GlyphKey& key, size_t seed) { return qHashMulti(seed, key.font, key.glyph, key.stepX, key.stepY); }

namespace {

constexpr int steps = 64;  // places within a pixel, as fine as Qt positions glyphs
// Every figure of every clock, score and period on both windows takes about 1 MB; names in
// many scripts may fill the rest. Past it, the shapes used longest ago are dropped until half
// of it is free, so that a running clock's figures stay.
constexpr qsizetype budgetBytes = glyphShapeBudgetBytes;

struct Shape {
    QPoint offset;  // of the coverage's top-left corner from the glyph's whole-pixel origin
    raster::Coverage coverage;
    quint64 lastUse = 0;
};

struct Kept {
    QHash<GlyphKey, Shape> shapes;
    qsizetype bytes = 0;
    quint64 uses = 0;

    void dropOldest() {
        std::vector<std::pair<quint64, GlyphKey>> byAge;
        byAge.reserve(std::size_t(shapes.size()));
        for (auto it = shapes.cbegin(); it != shapes.cend(); ++it) byAge.emplace_back(it->lastUse, it.key());
        std::ranges::sort(byAge, {}, &std::pair<quint64, GlyphKey>::first);
        for (const auto& [age, key] : byAge) {
            if (bytes <= budgetBytes / 2) break;
            const auto shape = shapes.find(key);
            bytes -= qsizetype(shape->coverage.values.size());
            shapes.erase(shape);
        }
    }
};

// The shapes hold Qt's font engines, which must go before the application object does: they
// are dropped as it ends, not after main() has returned.
Kept& kept() {
    static Kept instance;
    static const bool dropAtExit = (qAddPostRoutine([] { instance = {}; }), true);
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

// The glyph drawn by Qt at (stepX, stepY) / steps within its first pixel, with room around
// it for the ink that antialiasing and hinting put beyond its outline.
Shape drawShape(const GlyphKey& key) {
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
    run.setPositions({QPointF(double(key.stepX) / steps - offset.x(), double(key.stepY) / steps - offset.y())});
    {
        QPainter painter(&ink);
        painter.setPen(Qt::white);
        painter.drawGlyphRun({}, run);
    }
    return {offset, coverageOf(ink)};
}

const Shape& shapeOf(const GlyphKey& key) {
    Kept& all = kept();
    if (auto found = all.shapes.find(key); found != all.shapes.end()) {
        found->lastUse = ++all.uses;
        return *found;
    }
    Shape shape = drawShape(key);
    shape.lastUse = ++all.uses;
    all.bytes += qsizetype(shape.coverage.values.size());
    if (all.bytes > budgetBytes) all.dropOldest();
    return *all.shapes.insert(key, std::move(shape));
}

// A place split into its whole pixel and its step within that pixel.
std::pair<int, int> pixelAndStep(double at) {
    const auto fine = qint64(std::llround(at * steps));
    const auto pixel = qint64(std::floor(double(fine) / steps));
    return {int(pixel), int(fine - pixel * steps)};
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
            GlyphKey key{font, glyphs[i], stepX, stepY};
            const Shape& shape = shapeOf(key);
            const raster::Rect area{x + shape.offset.x(), y + shape.offset.y(), shape.coverage.width,
                                    shape.coverage.height};
            placed.push_back({std::move(key), area});
        }
    }
    return placed;
}

void addGlyphs(const std::vector<PlacedGlyph>& glyphs, const raster::Rect& area, raster::Coverage& into) {
    for (const PlacedGlyph& g : glyphs) {
        if (g.area.intersected(area).empty()) continue;
        raster::addCoverage(into, g.area.x - area.x, g.area.y - area.y, shapeOf(g.key).coverage);
    }
}

// Outside the glyphs between the common start and end, the same glyphs cover each pixel in
// the same order, so its ink is the same.
raster::Rect differingArea(const std::vector<PlacedGlyph>& before, const std::vector<PlacedGlyph>& after) {
    const auto [beforeStart, afterStart] = std::ranges::mismatch(before, after);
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
    return left > right ? raster::Rect{} : raster::Rect{left, top, right - left, bottom - top};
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

qsizetype keptGlyphShapeBytes() { return kept().bytes; }

}  // namespace toolkit
