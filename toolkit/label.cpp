#include "toolkit/label.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "toolkit/form.h"

namespace toolkit {
namespace {

struct AccelText {
    String stripped;                      // the text without its marks
    std::vector<std::size_t> underlined;  // indices into stripped, ascending
};

// Every "&x" marks x, "&&" is one ampersand; a lone "&" at the end is dropped.
AccelText stripAccelChars(StringView text) {
    AccelText result;
    result.stripped.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') {
            result.stripped += text[i];
            continue;
        }
        if (++i == text.size()) break;
        if (text[i] != u'&') result.underlined.push_back(result.stripped.size());
        result.stripped += text[i];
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

// Keeps the `keep` characters of a longer text that a fixed box shows, and their underlines.
void keepShown(StringView& shown, std::vector<std::size_t>& underlined, std::size_t keep, Alignment alignment) {
    const std::size_t size = shown.size();
    if (size <= keep) return;
    const auto [start, end] = keptSpan(size, keep, alignment);
    shown = shown.substr(start, end - start);
    std::erase_if(underlined, [&](std::size_t i) { return i < start || i >= end; });
    for (std::size_t& i : underlined) i -= start;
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

// A pasted book is counted as fast as it is searched: in blocks whose count fits 16 bits,
// which the compiler counts eight or more units at a time.
std::size_t ampersandsIn(StringView text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.size(), at + 0xFFFF);
        std::uint16_t block = 0;
        for (; at < end; ++at) block += text[at] == u'&';
        count += block;
    }
    return count;
}

}  // namespace

Label::Label(Form& form, raster::Rect designBox, LabelStyle style, StringView text)
    : Component(form, designBox), style_(std::move(style)) {
    setText(text);
}

// The layout is what the label shows of its text and style, kept: making it changes nothing
// the label's own callers see but its box.
void Label::settle() const {
    if (laidOut_) return;
    auto& self = const_cast<Label&>(*this);
    self.laidOut_ = true;
    self.font_.emplace(style_.font, form().ratio());
    self.text_ = held(text_);
    self.layOut();
}

void Label::settleBox() const {
    if (style_.autoSize) settle();
}

void Label::setText(StringView text) {
    countWhole(text);
    showText(text);
}

// Counting what the change took and brought costs the change, not the text. A change that
// does not follow the text last given is counted afresh, and so is one that took at least
// the text it leaves (a short name pasted over a book). A book pasted over a short name is
// counted in what was pasted, which its writer may tell from where it is still in the cache.
void Label::setText(StringView text, const TextChange& change) {
    const std::size_t removed = change.removed.size();
    if (text.size() != givenSize_ - removed + change.inserted.size() || removed >= text.size()) return setText(text);
    givenSize_ = text.size();
    if (style_.showAccelChar) ampersands_ += ampersandsIn(change.inserted) - ampersandsIn(change.removed);
    showText(text);
}

void Label::countWhole(StringView text) {
    givenSize_ = text.size();
    ampersands_ = style_.showAccelChar ? ampersandsIn(text) : 0;
}

// A clock's tick changes a digit or two: only the pixels whose coverage changed are repainted,
// when the box and the kept area stay where they were (a moved box repaints both, as setBox does).
void Label::showText(StringView text) {
    if (!laidOut_) {
        text_ = text;
        // A fixed box keeps whole any text no longer than its width; a longer one is cut at
        // once, so that its writer's next change copies none of it.
        if (!style_.autoSize && text.size() > std::size_t(std::max(box().width, 0))) settle();
        return;
    }
    String kept = held(text);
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

int Label::margin() const { return std::max(2, font_->pixelSize() / 8); }  // room for ink beyond the advance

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
    const bool marked = ampersands_ > 0;
    const std::size_t size = marked ? shownSize(text) : text.size();
    if (size <= keep) return String(text);
    const auto [start, end] = keptSpan(size, keep, style_.alignment);
    return String(marked ? markedSpan(text, start, end) : text.substr(start, end - start));
}

void Label::rescaled() {
    if (!laidOut_) return;
    font_.emplace(style_.font, form().ratio());
    layOut();
}

raster::Rect Label::layOut() {
    // A text without marks is shown as it is held, not copied.
    const bool marked = style_.showAccelChar && text_.find(u'&') != String::npos;
    AccelText accel = marked ? stripAccelChars(text_) : AccelText{};
    StringView shown = marked ? StringView(accel.stripped) : StringView(text_);
    const int margin = this->margin();
    // A text held before the box changed size may still be longer than it keeps now.
    if (!style_.autoSize) keepShown(shown, accel.underlined, keptSize(), style_.alignment);

    // The line is laid out from its left end whatever the reading direction; paint() places it.
    const ShapedLine line(*font_, shown, accel.underlined, style_.rightToLeft);
    textWidth_ = line.width();
    if (style_.autoSize) {
        const raster::Rect& at = box();
        const int left = rightJustified() ? at.right() - textWidth_ : at.x;
        setBox({left, at.y, textWidth_, font_->lineHeight()});
    }
    return render(line, margin);
}

// A repaint only paints the kept coverage in the text's colour. Only what the box shows is
// kept: the text's area and a margin around it, cut at the box's edges; the whole box when
// the label is opaque, so that its repaint writes each pixel once. While the kept area stays
// where it was, only the glyphs that changed are drawn again: a clock's tick draws one figure.
raster::Rect Label::render(const ShapedLine& line, int margin) {
    const raster::Rect& at = box();
    const int left = textLeft();
    const raster::Rect text{left - margin, at.y - margin, textWidth_ + 2 * margin, font_->lineHeight() + 2 * margin};
    const raster::Rect kept = style_.background ? at : at.intersected(text);
    const raster::Rect keptAt{kept.x - at.x, kept.y - at.y, kept.width, kept.height};
    const raster::Rect whole{0, 0, kept.width, kept.height};
    PlacedLine glyphs = kept.empty() ? PlacedLine() : line.place(left - kept.x, at.y - kept.y);
    const bool stayed = keptAt == renderedAt_;
    if (stayed && !glyphs.decorated() && !glyphs_.decorated()) {
        const raster::Rect differing = glyphs_.differingArea(glyphs).intersected(whole);
        glyphs_ = std::move(glyphs);
        return redraw(differing);
    }
    const raster::Coverage before = std::exchange(ink_, raster::Coverage(kept.width, kept.height));
    renderedAt_ = keptAt;
    glyphs_ = std::move(glyphs);
    glyphs_.addTo(whole, ink_);
    return stayed ? raster::changedArea(before, 0, 0, ink_) : whole;
}

// Draws the kept glyphs again inside `area` of the ink; gives back where its coverage changed.
raster::Rect Label::redraw(const raster::Rect& area) {
    if (area.empty()) return {};
    raster::Coverage drawn(area.width, area.height);
    glyphs_.addTo(area, drawn);
    const raster::Rect changed = raster::changedArea(ink_, area.x, area.y, drawn);
    for (int y = 0; y < area.height; ++y) std::copy_n(drawn.row(y), area.width, ink_.row(area.y + y) + area.x);
    return {area.x + changed.x, area.y + changed.y, changed.width, changed.height};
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
    settle();
    const raster::Rect& at = box();
    const raster::Rect clip = at.intersected(context.area);
    raster::fillCoverage(context.canvas, at.x + renderedAt_.x, at.y + renderedAt_.y, clip, ink_, style_.colour,
                         style_.background);
}

raster::Rect Label::opaqueArea() const { return style_.background ? box() : raster::Rect{}; }

}  // namespace toolkit
