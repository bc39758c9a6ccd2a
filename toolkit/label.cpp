#include "toolkit/label.h"

#include <QFontMetrics>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <vector>

#include "toolkit/form.h"
#include "toolkit/glyph_shapes.h"

namespace toolkit {
namespace {

struct AccelText {
    QString shown;
    std::vector<qsizetype> underlined;  // indices into shown, ascending
};

// Every "&x" marks x, "&&" is one ampersand; a lone "&" at the end is dropped.
AccelText stripAccelChars(const QString& text) {
    if (!text.contains(u'&')) return {text, {}};  // shared, not copied: a pasted text may be long
    AccelText result;
    result.shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') {
            result.shown += text[i];
            continue;
        }
        if (++i == text.size()) break;
        if (text[i] != u'&') result.underlined.push_back(result.shown.size());
        result.shown += text[i];
    }
    return result;
}

// Keeps the `keep` characters of a longer text that a fixed box shows: the first ones, or
// the middle ones of a centred text, as many cut off either end.
void keepShown(AccelText& text, qsizetype keep, Alignment alignment) {
    const qsizetype size = text.shown.size();
    if (size <= keep) return;
    const qsizetype start = alignment == Alignment::Centre ? (size - keep) / 2 : 0;
    const qsizetype end = alignment == Alignment::Centre ? size - start : keep;
    text.shown = text.shown.sliced(start, end - start);
    std::erase_if(text.underlined, [&](qsizetype i) { return i < start || i >= end; });
    for (qsizetype& i : text.underlined) i -= start;
}

// The number of characters shown once every "&" mark is taken out.
qsizetype shownSize(const QString& text) {
    qsizetype shown = 0;
    for (qsizetype i = 0; i < text.size(); ++shown) {
        if (text[i] == u'&' && ++i == text.size()) break;
        ++i;
    }
    return shown;
}

// The characters of `text` that show as its characters [from, to), each "&" mark with the
// character it marks.
QString markedSpan(const QString& text, qsizetype from, qsizetype to) {
    qsizetype spanStart = 0;
    qsizetype shown = 0;
    for (qsizetype i = 0; i < text.size(); ++shown) {
        const qsizetype token = i;
        if (text[i] == u'&' && ++i == text.size()) break;
        ++i;
        if (shown == from) spanStart = token;
        if (shown + 1 == to) return text.sliced(spanStart, i - spanStart);
    }
    return text.sliced(spanStart);
}

// count() looks at each character in turn; Qt's vectorised search first tells, three times as
// fast over a pasted book, that most names hold none.
qsizetype ampersandsIn(QStringView text) { return text.contains(u'&') ? text.count(u'&') : 0; }

QList<QTextLayout::FormatRange> underlines(const std::vector<qsizetype>& characters) {
    QList<QTextLayout::FormatRange> ranges;
    for (qsizetype i : characters) {
        QTextLayout::FormatRange range{int(i), 1, {}};
        range.format.setFontUnderline(true);
        ranges.append(range);
    }
    return ranges;
}

}  // namespace

Label::Label(Form& form, raster::Rect designBox, LabelStyle style, const QString& text)
    : Component(form, designBox), style_(std::move(style)) {
    setText(text);
}

// The layout is what the label shows of its text and style, kept: making it changes nothing
// the label's own callers see but its box.
void Label::settle() const {
    if (laidOut_) return;
    auto& self = const_cast<Label&>(*this);
    self.laidOut_ = true;
    self.font_ = makeFont(style_.font, form().ratio());
    self.text_ = held(text_);
    self.layOut();
}

void Label::settleBox() const {
    if (style_.autoSize) settle();
}

void Label::setText(const QString& text) {
    countWhole(text);
    showText(text);
}

// Counting what the change took and brought costs the change, not the text. A change that
// does not follow the text last given, or that is larger than the text it leaves (a paste
// over it all), is counted afresh.
void Label::setText(const QString& text, const TextChange& change) {
    const qsizetype changedSize = change.removed.size() + change.inserted.size();
    if (text.size() != givenSize_ - change.removed.size() + change.inserted.size() || changedSize >= text.size())
        return setText(text);
    givenSize_ = text.size();
    if (style_.showAccelChar) ampersands_ += ampersandsIn(change.inserted) - ampersandsIn(change.removed);
    showText(text);
}

void Label::countWhole(const QString& text) {
    givenSize_ = text.size();
    ampersands_ = style_.showAccelChar ? ampersandsIn(text) : 0;
}

// A clock's tick changes a digit or two: only the pixels whose coverage changed are repainted,
// when the box and the kept area stay where they were (a moved box repaints both, as setBox does).
void Label::showText(const QString& text) {
    if (!laidOut_) {
        text_ = text;
        // A fixed box keeps whole any text no longer than its width; a longer one is cut at
        // once, so that its writer's next change copies none of it.
        if (!style_.autoSize && text.size() > box().width) settle();
        return;
    }
    QString kept = held(text);
    if (kept == text_) return;
    text_ = std::move(kept);
    const raster::Rect boxBefore = box();
    const raster::Rect keptBefore = renderedAt_;
    const raster::Rect changed = layOut();
    if (box() != boxBefore || renderedAt_ != keptBefore) {
        form().invalidate(boxBefore);
        return;
    }
    form().invalidate(
        {box().x + renderedAt_.x + changed.x, box().y + renderedAt_.y + changed.y, changed.width, changed.height});
}

int Label::margin() const { return std::max(2, font_.pixelSize() / 8); }  // room for ink beyond the advance

// However long the text, a fixed box W pixels wide shows at most W + margin of its
// characters from where it is held (its start, or its middle when centred), counting a
// pixel at least for each; a text made mostly of zero-width marks may show less than its
// box could. Twice as many are kept, so that the outermost shown ones are shaped and
// joined as in the whole text, and a text up to twice as wide as its box is laid out whole.
qsizetype Label::keptSize() const { return 2 * (qsizetype(box().width) + margin()); }

// Only what the box keeps is held on to: the writer of a long text (an edit box holding a
// pasted book) changes it next, and a label sharing it would make that change copy it all.
QString Label::held(const QString& text) const {
    const qsizetype keep = keptSize();
    if (style_.autoSize || text.size() <= keep) return text;
    const bool marked = ampersands_ > 0;
    const qsizetype size = marked ? shownSize(text) : text.size();
    if (size <= keep) return text;
    const qsizetype start = style_.alignment == Alignment::Centre ? (size - keep) / 2 : 0;
    const qsizetype end = style_.alignment == Alignment::Centre ? size - start : keep;
    return marked ? markedSpan(text, start, end) : text.sliced(start, end - start);
}

void Label::rescaled() {
    if (!laidOut_) return;
    font_ = makeFont(style_.font, form().ratio());
    layOut();
}

raster::Rect Label::layOut() {
    AccelText accel = style_.showAccelChar ? stripAccelChars(text_) : AccelText{text_, {}};
    const int margin = this->margin();
    // A text held before the box changed size may still be longer than it keeps now.
    if (!style_.autoSize) keepShown(accel, keptSize(), style_.alignment);

    // The line is laid out from its left end whatever the reading direction; paint() places it.
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::NoWrap);
    // Persian words are ordered within the line by the reading direction.
    option.setTextDirection(style_.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    const QFontMetrics metrics(font_);
    // Measuring the face's average width is dear, and only a tab needs it.
    if (accel.shown.contains(u'\t')) option.setTabStopDistance(8.0 * metrics.averageCharWidth());

    QTextLayout layout(accel.shown, font_);
    // Kept past endLayout(), or drawing the line would shape it all again.
    layout.setCacheEnabled(true);
    layout.setTextOption(option);
    layout.setFormats(underlines(accel.underlined));
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) line.setLineWidth(1e6);  // one line, never wrapped
    layout.endLayout();
    textWidth_ = line.isValid() ? int(std::ceil(line.naturalTextWidth())) : 0;

    if (style_.autoSize) {
        const raster::Rect& at = box();
        const int left = rightJustified() ? at.right() - textWidth_ : at.x;
        setBox({left, at.y, textWidth_, metrics.height()});
    }
    return render(layout, metrics.height(), margin);
}

// A repaint only paints the kept coverage in the text's colour. Only what the box shows is
// kept: the text's area and a margin around it, cut at the box's edges; the whole box when
// the label is opaque, so that its repaint writes each pixel once. While the kept area stays
// where it was, only the glyphs that changed are drawn again: a clock's tick draws one figure.
raster::Rect Label::render(const QTextLayout& layout, int lineHeight, int margin) {
    const raster::Rect& at = box();
    const int left = textLeft();
    const raster::Rect text{left - margin, at.y - margin, textWidth_ + 2 * margin, lineHeight + 2 * margin};
    const raster::Rect kept = style_.background ? at : at.intersected(text);
    const raster::Rect keptAt{kept.x - at.x, kept.y - at.y, kept.width, kept.height};
    const raster::Rect whole{0, 0, kept.width, kept.height};
    const QPoint origin(left - kept.x, at.y - kept.y);
    const QList<QGlyphRun> runs = kept.empty() ? QList<QGlyphRun>() : layout.glyphRuns();
    std::vector<PlacedGlyph> glyphs = placeGlyphs(runs, origin);
    const bool decorated = anyDecorated(runs);
    const bool stayed = keptAt == renderedAt_;
    if (stayed && !decorated && !decorated_) {
        const raster::Rect differing = differingArea(glyphs_, glyphs).intersected(whole);
        glyphs_ = std::move(glyphs);
        return redraw(differing);
    }
    const raster::Coverage before = std::exchange(ink_, raster::Coverage(kept.width, kept.height));
    renderedAt_ = keptAt;
    decorated_ = decorated;
    glyphs_ = std::move(glyphs);
    addGlyphs(glyphs_, whole, ink_);
    if (decorated) addDecoratedRuns(runs, origin, ink_);
    return stayed ? raster::changedArea(before, 0, 0, ink_) : whole;
}

// Draws the kept glyphs again inside `area` of the ink; gives back where its coverage changed.
raster::Rect Label::redraw(const raster::Rect& area) {
    if (area.empty()) return {};
    raster::Coverage drawn(area.width, area.height);
    addGlyphs(glyphs_, area, drawn);
    const raster::Rect changed = raster::changedArea(ink_, area.x, area.y, drawn);
    for (int y = 0; y < area.height; ++y) std::copy_n(drawn.row(y), area.width, ink_.row(area.y + y) + area.x);
    return {area.x + changed.x, area.y + changed.y, changed.width, changed.height};
}

bool Label::rightJustified() const { return style_.rightToLeft && style_.alignment == Alignment::Left; }

int Label::textLeft() const {
    const raster::Rect& at = box();
    if (style_.alignment == Alignment::Centre) return at.x + (at.width - textWidth_) / 2;
    return rightJustified() ? at.right() - textWidth_ : at.x;
}

void Label::paint(PaintContext& context) const {
    settle();
    const raster::Rect& at = box();
    const raster::Rect clip = at.intersected(context.area);
    raster::fillCoverage(context.canvas, at.x + renderedAt_.x, at.y + renderedAt_.y, clip, ink_, style_.colour,
                         style_.background);
}

raster::Rect Label::opaqueArea() const { return style_.background ? box() : raster::Rect{}; }

}  // namespace toolkit
