#include "toolkit/label.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "toolkit/form.h"

namespace toolkit {
namespace {

struct AccelText {
    String shown;
    std::vector<std::size_t> underlined;  // indices into shown, ascending
};

// Every "&x" marks x, "&&" is one ampersand; a lone "&" at the end is dropped.
AccelText stripAccelChars(StringView text) {
    if (text.find(u'&') == StringView::npos) return {String(text), {}};
    AccelText result;
    result.shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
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

// The characters [start, end) of `size` that a fixed box keeping `keep` of them shows: the
// first ones, the middle ones of a centred text, the last ones of a right-aligned one.
std::pair<std::size_t, std::size_t> keptSpan(std::size_t size, std::size_t keep, Alignment alignment) {
    switch (alignment) {
    case Alignment::Left:
        return {0, keep};
    case Alignment::Centre:
        return {(size - keep) / 2, size - (size - keep) / 2};
    case Alignment::Right:
        return {size - keep, size};
    }
    return {0, keep};
}

// Keeps the `keep` characters of a longer text that a fixed box shows.
void keepShown(AccelText& text, std::size_t keep, Alignment alignment) {
    const std::size_t size = text.shown.size();
    if (size <= keep) return;
    const auto [start, end] = keptSpan(size, keep, alignment);
    text.shown = text.shown.substr(start, end - start);
    std::erase_if(text.underlined, [&](std::size_t i) { return i < start || i >= end; });
    for (std::size_t& i : text.underlined) i -= start;
}

// The number of characters shown once every "&" mark is taken out.
std::size_t shownSize(StringView text) {
    std::size_t shown = 0;
    for (std::size_t i = 0; i < text.size(); ++shown) {
        if (text[i] == u'&' && ++i == text.size()) break;
        ++i;
    }
    return shown;
}

// The characters of `text` that show as its characters [from, to), each "&" mark with the
// character it marks.
StringView markedSpan(StringView text, std::size_t from, std::size_t to) {
    std::size_t spanStart = 0;
    std::size_t shown = 0;
    for (std::size_t i = 0; i < text.size(); ++shown) {
        const std::size_t token = i;
        if (text[i] == u'&' && ++i == text.size()) break;
        ++i;
        if (shown == from) spanStart = token;
        if (shown + 1 == to) return text.substr(spanStart, i - spanStart);
    }
    return text.substr(spanStart);
}

}  // namespace

Label::Label(Form& form, raster::Rect designBox, LabelStyle style, StringView text)
    : Component(form, designBox), style_(std::move(style)), font_(style_.font, form.ratio()) {
    text_ = held(text);
    layOut();
}

// A clock's tick changes a digit or two: only the pixels whose coverage changed are repainted,
// when the box and the kept area stay where they were (a moved box repaints both, as setBox does).
void Label::setText(StringView text) {
    String kept = held(text);
    if (kept == text_) return;
    text_ = std::move(kept);
    const raster::Rect boxBefore = box();
    const raster::Rect keptBefore = renderedAt_;
    const raster::Coverage inkBefore = std::move(ink_);
    layOut();
    if (box() != boxBefore || renderedAt_ != keptBefore) {
        form().invalidate(boxBefore);
        return;
    }
    const raster::Rect changed = raster::changedArea(inkBefore, ink_);
    form().invalidate(
        {box().x + renderedAt_.x + changed.x, box().y + renderedAt_.y + changed.y, changed.width, changed.height});
}

int Label::margin() const { return std::max(2, font_.pixelSize() / 8); }  // room for ink beyond the advance

// However long the text, a fixed box W pixels wide shows at most W + margin of its
// characters from where it is held (its start, or its middle when centred), counting a
// pixel at least for each; a text made mostly of zero-width marks may show less than its
// box could. Twice as many are kept, so that the outermost shown ones are shaped and
// joined as in the whole text, and a text up to twice as wide as its box is laid out whole.
std::size_t Label::keptSize() const { return 2 * std::size_t(box().width + margin()); }

// Only what the box keeps is held on to: the writer of a long text (an edit box holding a
// pasted book) changes it next, and a label sharing it would make that change copy it all.
String Label::held(StringView text) const {
    const std::size_t keep = keptSize();
    if (style_.autoSize || text.size() <= keep) return String(text);
    const bool marked = style_.showAccelChar && text.find(u'&') != StringView::npos;
    const std::size_t size = marked ? shownSize(text) : text.size();
    if (size <= keep) return String(text);
    const auto [start, end] = keptSpan(size, keep, style_.alignment);
    return String(marked ? markedSpan(text, start, end) : text.substr(start, end - start));
}

void Label::rescaled() {
    font_ = Font(style_.font, form().ratio());
    layOut();
}

void Label::layOut() {
    AccelText accel = style_.showAccelChar ? stripAccelChars(text_) : AccelText{text_, {}};
    const int margin = this->margin();
    // A text held before the box changed size may still be longer than it keeps now.
    if (!style_.autoSize) keepShown(accel, keptSize(), style_.alignment);

    // The line is laid out from its left end whatever the reading direction; paint() places it.
    const ShapedLine line(font_, accel.shown, accel.underlined, style_.rightToLeft);
    textWidth_ = line.width();
    if (style_.autoSize) {
        const raster::Rect& at = box();
        const int left = rightJustified() ? at.right() - textWidth_ : at.x;
        setBox({left, at.y, textWidth_, font_.lineHeight()});
    }
    render(line, margin);
}

// A repaint only paints the kept coverage in the text's colour. Only what the box shows is
// kept: the text's area and a margin around it, cut at the box's edges; the whole box when
// the label is opaque, so that its repaint writes each pixel once.
void Label::render(const ShapedLine& line, int margin) {
    const raster::Rect& at = box();
    const int left = textLeft();
    const raster::Rect text{left - margin, at.y - margin, textWidth_ + 2 * margin, font_.lineHeight() + 2 * margin};
    const raster::Rect kept = style_.background ? at : at.intersected(text);
    renderedAt_ = {kept.x - at.x, kept.y - at.y, kept.width, kept.height};
    ink_ = raster::Coverage(kept.width, kept.height);
    if (!kept.empty()) line.addTo(ink_, left - kept.x, at.y - kept.y);
}

bool Label::rightJustified() const {
    return style_.alignment == Alignment::Right || (style_.rightToLeft && style_.alignment == Alignment::Left);
}

int Label::textLeft() const {
    const raster::Rect& at = box();
    if (style_.alignment == Alignment::Centre) return at.x + (at.width - textWidth_) / 2;
    return rightJustified() ? at.right() - textWidth_ : at.x;
}

void Label::paint(PaintContext& context) const {
    const raster::Rect& at = box();
    const raster::Rect clip = at.intersected(context.area);
    raster::fillCoverage(context.canvas, at.x + renderedAt_.x, at.y + renderedAt_.y, clip, ink_, style_.colour,
                         style_.background);
}

raster::Rect Label::opaqueArea() const { return style_.background ? box() : raster::Rect{}; }

}  // namespace toolkit
