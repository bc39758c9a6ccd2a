/*
 * Shapes one line of text with Qt and places its glyphs in a coverage. ShapedLine lays the whole
 * text out once in a cached QTextLayout: a single unwrapped line in the given direction, with each
 * underlined character as a format range. place() then turns that layout's glyph runs into a
 * PlacedLine at (x, y). The PlacedLine keeps the placed glyphs and, when any run is decorated, the
 * runs themselves with their origin, so addTo can draw them again. A line with no native part
 * draws nothing and differs from others as an empty one.
 */
#include "toolkit/shaped_line.h"

#include <QFontMetrics>
#include <QTextLayout>
#include <cmath>

#include "toolkit/qt/font.h"
#include "toolkit/qt/glyph_shapes.h"
#include "toolkit/qt/qstring.h"

namespace toolkit {
namespace {

// Each listed index becomes its own one-character underlined range, narrowed to Qt's int; a
// repeated index adds the same range again.
QList<QTextLayout::FormatRange> underlines(const std::vector<std::size_t>& characters) {
    QList<QTextLayout::FormatRange> ranges;
    for (std::size_t i : characters) {
        QTextLayout::FormatRange range{int(i), 1, {}};
        range.format.setFontUnderline(true);
        ranges.append(range);
    }
    return ranges;
}

// What an unplaced line (default-made or moved from) is compared as, so differingArea never reads
// through a null native part.
const std::vector<PlacedGlyph> noGlyphs;

}  // namespace

struct PlacedLine::Native {
    std::vector<PlacedGlyph> glyphs;  // but for the runs Qt draws decorated
    QList<QGlyphRun> decoratedRuns;   // the line's runs, when any of them is
    QPoint origin;
};

PlacedLine::PlacedLine() = default;
PlacedLine::~PlacedLine() = default;
PlacedLine::PlacedLine(PlacedLine&&) noexcept = default;
PlacedLine& PlacedLine::operator=(PlacedLine&&) noexcept = default;

// A line with no native part is never decorated.
bool PlacedLine::decorated() const { return native_ && !native_->decoratedRuns.isEmpty(); }

void PlacedLine::addTo(const raster::Rect& area, raster::Coverage& into) const {
    if (!native_) return;
    addGlyphs(native_->glyphs, area, into);
    // The runs lie at the coverage's origin; subtracting the area's corner puts them in `into`:
    // origin (40, 10) in an area at (32, 8) is drawn at (8, 2).
    if (decorated()) addDecoratedRuns(native_->decoratedRuns, native_->origin - QPoint(area.x, area.y), into);
}

raster::Rect PlacedLine::differingArea(const PlacedLine& other) const {
    return toolkit::differingArea(native_ ? native_->glyphs : noGlyphs,
                                  other.native_ ? other.native_->glyphs : noGlyphs);
}

struct ShapedLine::Native {
    Native(const QString& text, const QFont& font) : layout(text, font) {}
    QTextLayout layout;
    int width = 0;
};

ShapedLine::ShapedLine(const Font& font, StringView text, const std::vector<std::size_t>& underlined, bool rightToLeft)
    : native_(std::make_unique<Native>(qt::qstring(text), qt::qfont(font))) {
    QTextLayout& layout = native_->layout;
    const QFont& qfont = qt::qfont(font);
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::NoWrap);
    // Persian words are ordered within the line by the reading direction.
    option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // Measuring the face's average width is dear, and only a tab needs it.
    if (text.find(u'\t') != StringView::npos) option.setTabStopDistance(8.0 * QFontMetrics(qfont).averageCharWidth());

    // Kept past endLayout(), or drawing the line would shape it all again.
    layout.setCacheEnabled(true);
    layout.setTextOption(option);
    layout.setFormats(underlines(underlined));
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) line.setLineWidth(1e6);  // one line, never wrapped
    layout.endLayout();
    // Qt's width is fractional and rounded up to whole pixels, so 12.3 gives 13; a line Qt could
    // not make is 0 wide.
    native_->width = line.isValid() ? int(std::ceil(line.naturalTextWidth())) : 0;
}

ShapedLine::~ShapedLine() = default;

int ShapedLine::width() const { return native_->width; }

PlacedLine ShapedLine::place(int x, int y) const {
    PlacedLine placed;
    placed.native_ = std::make_unique<PlacedLine::Native>();
    const QList<QGlyphRun> runs = native_->layout.glyphRuns();
    placed.native_->origin = QPoint(x, y);
    placed.native_->glyphs = placeGlyphs(runs, placed.native_->origin);
    // The runs are kept only when one is decorated; otherwise decorated() stays false and addTo
    // draws the glyphs alone.
    if (anyDecorated(runs)) placed.native_->decoratedRuns = runs;
    return placed;
}

}  // namespace toolkit
