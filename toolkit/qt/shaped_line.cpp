#include "toolkit/shaped_line.h"

#include <QFontMetrics>
#include <QTextLayout>
#include <cmath>

#include "toolkit/qt/font.h"
#include "toolkit/qt/glyph_shapes.h"
#include "toolkit/qt/qstring.h"

namespace toolkit {
namespace {

QList<QTextLayout::FormatRange> underlines(const std::vector<std::size_t>& characters) {
    QList<QTextLayout::FormatRange> ranges;
    for (std::size_t i : characters) {
        QTextLayout::FormatRange range{int(i), 1, {}};
        range.format.setFontUnderline(true);
        ranges.append(range);
    }
    return ranges;
}

}  // namespace

struct ShapedLine::Native {
    QTextLayout layout;
    int width = 0;
};

ShapedLine::ShapedLine(const Font& font, StringView text, const std::vector<std::size_t>& underlined, bool rightToLeft)
    : native_(std::make_unique<Native>()) {
    QTextLayout& layout = native_->layout;
    const QFont& qfont = qt::qfont(font);
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::NoWrap);
    // Persian words are ordered within the line by the reading direction.
    option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // Measuring the face's average width is dear, and only a tab needs it.
    if (text.find(u'\t') != StringView::npos) option.setTabStopDistance(8.0 * QFontMetrics(qfont).averageCharWidth());

    layout.setText(qt::qstring(text));
    layout.setFont(qfont);
    layout.setTextOption(option);
    layout.setFormats(underlines(underlined));
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) line.setLineWidth(1e6);  // one line, never wrapped
    layout.endLayout();
    native_->width = line.isValid() ? int(std::ceil(line.naturalTextWidth())) : 0;
}

ShapedLine::~ShapedLine() = default;

int ShapedLine::width() const { return native_->width; }

void ShapedLine::addTo(raster::Coverage& into, int x, int y) const {
    addGlyphRuns(native_->layout.glyphRuns(), QPoint(x, y), into);
}

}  // namespace toolkit
