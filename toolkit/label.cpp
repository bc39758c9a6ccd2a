#include "toolkit/label.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

#include "toolkit/form.h"

namespace toolkit {
namespace {

struct AccelText {
    QString shown;
    QList<QTextLayout::FormatRange> underlined;  // one character each
};

// Every "&x" marks x, "&&" is one ampersand; a lone "&" at the end is dropped.
AccelText stripAccelChars(const QString& text) {
    AccelText result;
    result.shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') {
            result.shown += text[i];
            continue;
        }
        if (++i == text.size()) break;
        if (text[i] != u'&') {
            QTextLayout::FormatRange range{int(result.shown.size()), 1, {}};
            range.format.setFontUnderline(true);
            result.underlined.append(range);
        }
        result.shown += text[i];
    }
    return result;
}

}  // namespace

Label::Label(Form& form, raster::Rect designBox, LabelStyle style, const QString& text)
    : Component(form, designBox), style_(std::move(style)), text_(text) {
    rescaled();
}

void Label::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    form().invalidate(box());
    layOut();
}

void Label::rescaled() {
    font_ = makeFont(style_.font, form().ratio());
    layOut();
}

void Label::layOut() {
    const AccelText accel = style_.showAccelChar ? stripAccelChars(text_) : AccelText{text_};
    // The line is laid out from its left end whatever the reading direction; paint() places it.
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::NoWrap);
    // Persian words are ordered within the line by the reading direction.
    option.setTextDirection(style_.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    const QFontMetrics metrics(font_);
    option.setTabStopDistance(8.0 * metrics.averageCharWidth());

    QTextLayout layout(accel.shown, font_);
    layout.setTextOption(option);
    layout.setFormats(accel.underlined);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) line.setLineWidth(1e6);  // one line, never wrapped
    layout.endLayout();
    textWidth_ = line.isValid() ? int(std::ceil(line.naturalTextWidth())) : 0;
    render(layout, metrics.height());

    if (!style_.autoSize) return;
    const raster::Rect& at = box();
    const int left = rightJustified() ? at.right() - textWidth_ : at.x;
    setBox({left, at.y, textWidth_, metrics.height()});
}

// Qt draws glyphs this large as outlines, path by path, on every paint; a clock ticking
// over the photograph would pay that each second for every figure. The text is drawn
// once here instead, and a repaint only blends the kept pixels.
void Label::render(const QTextLayout& layout, int lineHeight) {
    margin_ = std::max(2, font_.pixelSize() / 8);  // room for ink beyond the advance
    QImage ink(textWidth_ + 2 * margin_, lineHeight + 2 * margin_, QImage::Format_ARGB32_Premultiplied);
    ink.fill(Qt::transparent);
    {
        QPainter painter(&ink);
        painter.setPen(QColor::fromRgb(style_.colour));
        layout.draw(&painter, QPointF(margin_, margin_));
    }
    ink.convertTo(QImage::Format_ARGB32);  // the blend takes straight alpha
    rendered_ = raster::Image(ink.width(), ink.height(), true);
    for (int y = 0; y < ink.height(); ++y) {
        const auto* row = reinterpret_cast<const raster::Pixel*>(ink.constScanLine(y));
        std::copy(row, row + ink.width(), rendered_.row(y));
    }
}

bool Label::rightJustified() const { return style_.rightToLeft && style_.alignment == Alignment::Left; }

void Label::paint(PaintContext& context) const {
    const raster::Rect& at = box();
    const raster::Rect clip = at.intersected(context.area);
    if (style_.background) raster::fillRect(context.canvas, at, clip, *style_.background);
    const int x = style_.alignment == Alignment::Centre ? at.x + (at.width - textWidth_) / 2
                  : rightJustified()                      ? at.right() - textWidth_
                                                          : at.x;
    const raster::Rect inkRect{x - margin_, at.y - margin_, rendered_.width, rendered_.height};
    raster::drawScaled(context.canvas, inkRect, clip, rendered_);
}

}  // namespace toolkit
