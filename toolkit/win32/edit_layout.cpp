/*
 * Lays out, through Uniscribe, the part of an edit box's text around one position that the box can
 * show, and answers caret, mouse and paint questions from that single analysis. layOut widens the
 * part until serves holds. layOutPart copies the part, blanks characters that would break the line
 * and analyses it. x, positionAt, next, previous and draw then work in indices relative to start_,
 * with positions clamped to start_..end_. Each new analysis frees the last, and the destructor
 * frees the final one.
 */
#include "toolkit/win32/edit_layout.h"

#include <algorithm>
#include <vector>

#include "toolkit/win32/font.h"

namespace toolkit::win32 {

EditLayout::~EditLayout() {
    if (analysis_) ScriptStringFree(&analysis_);
}

// Uniscribe's analysis costs a microsecond a character, and a box's width of most text is a
// small share of the characters that could fill it a pixel each: a short part is laid out
// first, and a longer one only where that falls short.
void EditLayout::layOut(StringView text, Position around, int width, HFONT font, bool rightToLeft, bool widest) {
    textSize_ = Position(text.size());
    rightToLeft_ = rightToLeft;
    font_ = font;
    boxWidth_ = width;
    const std::size_t most = widestReach(width);
    // The reach starts at a quarter of widestReach, or at all of it when widest, and doubles each
    // time. For most 801 it tries 200, 400 and 800, then 1600, which the min caps to 801 before
    // the loop stops.
    for (std::size_t reach = widest ? most : most / 4;; reach *= 2) {
        layOutPart(text, heldPart(text, std::size_t(around), std::min(reach, most)));
        if (reach >= most || serves(around)) return;
    }
}

bool EditLayout::serves(Position position) const {
    if (!holds(position)) return false;
    const int at = x(position);
    // Each side is served if the line reaches the text's end there, or stretches at least a box
    // width past the caret. The left side measures at, and the right side width_ minus at.
    return (reachesLeftEnd() || at >= boxWidth_) && (reachesRightEnd() || width_ - at >= boxWidth_);
}

void EditLayout::layOutPart(StringView text, HeldPart part) {
    start_ = Position(part.start);
    end_ = Position(part.end);
    part_.assign(text.substr(part.start, part.end - part.start));
    for (char16_t& c : part_) {
        // Replacing one character with one keeps the part's length, so indices still match text
        // positions.
        if (c < 0x20 || c == 0x2028 || c == 0x2029) c = u' ';
    }
    const Selected selected(font_, dc_);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_, &metrics);
    height_ = metrics.tmHeight;
    // Uniscribe's search for another face costs more than all the rest of the line's
    // analysis, so it is asked for only where the font lacks a character.
    std::vector<WORD> glyphs(part_.size());
    GetGlyphIndicesW(dc_, reinterpret_cast<const wchar_t*>(part_.data()), int(part_.size()), glyphs.data(),
                     GGI_MARK_NONEXISTING_GLYPHS);
    // The flag marks a character the font lacks as 0xFFFF. A single one is enough to ask for
    // fallback.
    fallback_ = std::ranges::find(glyphs, WORD(0xFFFF)) != glyphs.end();
    // analyse reads fallback_, so it has to run after the glyph check.
    if (analysis_) ScriptStringFree(&analysis_);
    analysis_ = analyse();
    // The part's width in pixels, or 0 when it is empty or the analysis failed.
    width_ = analysis_ ? ScriptString_pSize(analysis_)->cx : 0;
}

SCRIPT_STRING_ANALYSIS EditLayout::analyse() const {
    if (part_.empty()) return nullptr;
    const int length = int(part_.size());
    SCRIPT_CONTROL control{};
    SCRIPT_STATE state{};
    state.uBidiLevel = rightToLeft_ ? 1 : 0;
    const DWORD flags = SSA_GLYPHS | SSA_BREAK | (fallback_ ? SSA_FALLBACK | SSA_LINK : 0) |
                        (rightToLeft_ ? SSA_RTL : 0);
    SCRIPT_STRING_ANALYSIS analysis = nullptr;
    // The glyph buffer is one and a half times the length plus 16, so 100 characters allow 166
    // glyphs. The -1 marks the text as Unicode.
    const HRESULT done = ScriptStringAnalyse(dc_, part_.data(), length, length * 3 / 2 + 16, -1, flags, 0, &control,
                                             &state, nullptr, nullptr, nullptr, &analysis);
    return SUCCEEDED(done) ? analysis : nullptr;
}

int EditLayout::x(Position position) const {
    if (!analysis_) return 0;
    const int index = int(std::clamp(position, start_, end_) - start_);
    const int length = int(part_.size());
    int x = 0;
    if (index < length) {
        ScriptStringCPtoX(analysis_, index, FALSE, &x);
    } else {
        // The part's end has no character of its own, so its x is the trailing edge of the last
        // character.
        ScriptStringCPtoX(analysis_, length - 1, TRUE, &x);
    }
    return x;
}

bool EditLayout::stop(int index, bool byWord) const {
    // The part's two ends always count as stops, and this bounds the loops in next, previous and
    // positionAt.
    if (index <= 0 || index >= int(part_.size())) return true;
    const SCRIPT_LOGATTR* attributes = ScriptString_pLogAttr(analysis_);
    if (!attributes) return true;
    return byWord ? attributes[index].fWordStop : attributes[index].fCharStop;
}

EditLayout::Position EditLayout::positionAt(int x) const {
    if (!analysis_) return start_;
    const int length = int(part_.size());
    int character = 0, trailing = 0;
    ScriptStringXtoCP(analysis_, x, &character, &trailing);
    // Adding trailing turns a hit on the right half of character 3 into boundary 4. The loop then
    // steps back to a grapheme stop.
    int index = std::clamp(character + trailing, 0, length);
    while (!stop(index, false)) --index;
    return start_ + index;
}

EditLayout::Position EditLayout::next(Position position, bool byWord) const {
    int index = int(std::clamp(position, start_, end_) - start_);
    if (index >= int(part_.size())) return end_;
    // Moves at least one index, then on to a stop. With stops at 0, 3 and 5, position 2 gives 3.
    do ++index;
    while (!stop(index, byWord));
    return start_ + index;
}

EditLayout::Position EditLayout::previous(Position position, bool byWord) const {
    int index = int(std::clamp(position, start_, end_) - start_);
    if (index <= 0) return start_;
    do --index;
    while (!stop(index, byWord));
    return start_ + index;
}

EditModel::Selection EditLayout::wordAt(Position position) const {
    // The word ends at the next word stop, and starts at the word stop before that end.
    const Position after = next(position, true);
    return {previous(after, true), after};
}

void EditLayout::draw(int x, int y, const RECT& clip, EditModel::Selection selection) const {
    if (!analysis_) return;
    const Selected selected(font_, dc_);
    const int from = int(std::clamp(selection.start, start_, end_) - start_);
    const int to = int(std::clamp(selection.end, start_, end_) - start_);
    ScriptStringOut(analysis_, x, y, ETO_CLIPPED, &clip, from, to, FALSE);
}

}  // namespace toolkit::win32
