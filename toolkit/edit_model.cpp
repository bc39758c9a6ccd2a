#include "toolkit/edit_model.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace toolkit {
namespace {

bool isHigh(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool isLow(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

bool splitsPair(StringView text, std::size_t at) {
    return at > 0 && at < text.size() && isLow(text[at]) && isHigh(text[at - 1]);
}

// Whether `part` lies within `text` (std::less orders pointers into different strings too).
bool within(StringView part, const String& text) {
    const std::less_equal<const char16_t*> notAfter;
    return notAfter(text.data(), part.data()) && notAfter(part.data() + part.size(), text.data() + text.size());
}

// What a text an edit makes anew leaves to type after it, at most: made just long enough, the
// first keystroke after a pasted book would copy all of it again.
constexpr std::size_t typingRoom = 4096;

}  // namespace

// Made as an edit makes a text anew, with room to type after it.
EditModel::EditModel(StringView text) { swapped(0, 0, text); }

EditModel::Selection EditModel::selection() const { return {std::min(caret_, anchor_), std::max(caret_, anchor_)}; }

StringView EditModel::selected() const {
    const auto [start, end] = selection();
    return StringView(text_).substr(std::size_t(start), std::size_t(end - start));
}

void EditModel::moveCaret(Position to, bool select) {
    caret_ = std::clamp<Position>(to, 0, size());
    if (!select) anchor_ = caret_;
}

void EditModel::setAnchor(Position at) { anchor_ = std::clamp<Position>(at, 0, size()); }

// The whole text replaced (typing over Ctrl+A) is handed over to undo, not copied; a text
// that outgrows its room is made anew, with room to type after it. `inserted` may be part of
// the text.
String EditModel::swapped(Position at, Position size, StringView inserted) {
    // What the last setText replaced has been told by now: a pasted book it kept goes before
    // the next text is made, unless that text is part of it.
    if (!within(inserted, removed_)) String().swap(removed_);
    const auto start = std::size_t(at);
    const auto count = std::size_t(size);
    const bool whole = count == text_.size();
    String removed = whole ? String() : text_.substr(start, count);
    const std::size_t length = text_.size() - count + inserted.size();
    if (whole || length > text_.capacity()) {
        String made;
        made.reserve(std::max(length + std::min(length, typingRoom), whole ? 0 : 2 * text_.capacity()));
        made.append(text_, 0, start).append(inserted).append(text_, start + count);
        std::swap(text_, made);
        if (whole) removed = std::move(made);
    } else {
        text_.replace(start, count, inserted);
    }
    return removed;
}

bool EditModel::owns(StringView part) const {
    return within(part, text_) || within(part, removed_) || (undo_ && within(part, undo_->removed));
}

// What an edit put in is told as it was handed over, unless that was the model's own memory,
// which the edit may have let go: then as it now stands in the text.
std::optional<TextChange> EditModel::replaceSelection(StringView inserted, bool typed) {
    const auto [at, end] = selection();
    if (at == end && inserted.empty()) return std::nullopt;
    const bool typing = typed && at == end && undo_ && undo_->typed && undo_->at + undo_->insertedSize == at;
    const bool own = owns(inserted);
    String removed = swapped(at, end - at, inserted);
    if (typing) {
        undo_->insertedSize += Position(inserted.size());
    } else {
        undo_ = Change{at, Position(inserted.size()), std::move(removed), typed};
    }
    caret_ = anchor_ = at + Position(inserted.size());
    const StringView told = typing ? StringView() : StringView(undo_->removed);
    const StringView put = own ? StringView(text_).substr(std::size_t(at), inserted.size()) : inserted;
    return TextChange{std::size_t(at), told, put};
}

std::optional<TextChange> EditModel::undo() {
    if (!undo_) return std::nullopt;
    Change last = *std::exchange(undo_, std::nullopt);
    String taken = swapped(last.at, last.insertedSize, last.removed);
    const Position putBack = Position(last.removed.size());
    undo_ = Change{last.at, putBack, std::move(taken), false};
    anchor_ = last.at;
    caret_ = last.at + putBack;
    return TextChange{std::size_t(last.at), undo_->removed,
                      StringView(text_).substr(std::size_t(last.at), std::size_t(putBack))};
}

std::optional<TextChange> EditModel::setText(StringView text) {
    if (text == text_) {
        undo_.reset();
        caret_ = anchor_ = size();
        return std::nullopt;
    }
    const bool own = owns(text);
    removed_ = swapped(0, size(), text);
    undo_.reset();  // only now: the text may be what the last edit took
    caret_ = anchor_ = size();
    return TextChange{0, removed_, own ? StringView(text_) : text};
}

EditModel::Position EditModel::codePointBefore(Position at) const {
    if (at >= 2 && isLow(text_[std::size_t(at - 1)]) && isHigh(text_[std::size_t(at - 2)])) return at - 2;
    return std::max<Position>(at - 1, 0);
}

std::size_t widestReach(double width) { return 2 * std::size_t(std::max(width, 0.0)) + 64; }

HeldPart heldPart(StringView text, std::size_t around, std::size_t reach) {
    HeldPart part{around > reach ? around - reach : 0, std::min(text.size(), around + reach)};
    if (splitsPair(text, part.start)) --part.start;
    if (splitsPair(text, part.end)) ++part.end;
    return part;
}

double scrollOf(const LineInBox& line, Alignment alignment) {
    if (line.reachesLeftEnd && line.reachesRightEnd && line.lineWidth <= line.boxWidth) {
        const double spare = line.boxWidth - line.lineWidth;
        return alignment == Alignment::Centre ? -spare / 2 : alignment == Alignment::Right ? -spare : 0;
    }
    double scroll = line.keptLineX && line.keptScreenX ? *line.keptLineX - *line.keptScreenX
                                                       : line.caretX - line.boxWidth / 2;
    scroll = std::clamp(scroll, line.caretX + line.caretWidth - line.boxWidth, line.caretX);
    if (line.reachesRightEnd) scroll = std::min(scroll, line.lineWidth + line.caretWidth - line.boxWidth);
    if (line.reachesLeftEnd) scroll = std::max(scroll, 0.0);
    return scroll;
}

}  // namespace toolkit
