#pragma once
// What an edit box holds whatever it is drawn with: its text, the caret and the selection's
// other end, and one level of undo; each edit told as the TextChange it made. Also which
// part of a long text a box lays out, and where that line lies in the box, so that a
// keystroke costs what the box shows, not what the text holds.

#include <cstddef>
#include <optional>

#include "toolkit/alignment.h"
#include "toolkit/text.h"
#include "toolkit/text_change.h"

namespace toolkit {

class EditModel {
public:
    using Position = std::ptrdiff_t;
    struct Selection {
        Position start = 0;
        Position end = 0;
    };

    explicit EditModel(StringView text);

    const String& text() const { return text_; }
    Position size() const { return Position(text_.size()); }
    Position caret() const { return caret_; }
    Position anchor() const { return anchor_; }
    Selection selection() const;
    bool hasSelection() const { return caret_ != anchor_; }
    StringView selected() const;

    // Both clamped to the text.
    void moveCaret(Position to, bool select);
    void setAnchor(Position at);

    // Each edit gives back what it changed, or nothing where the text stayed as it was: what
    // it took, valid until the next edit, and what it put in as it was handed over.
    // Whoever reads a pasted book again then reads the text the paste copied from, which the
    // copy has just read into the cache, not the copy it wrote past it.
    //
    // Puts `inserted` over the selection, the caret after it; characters typed one after
    // another are undone together.
    std::optional<TextChange> replaceSelection(StringView inserted, bool typed = false);
    // Takes the last edit back, or an undo back again, selecting what it put back.
    std::optional<TextChange> undo();
    bool canUndo() const { return undo_.has_value(); }
    // The whole text replaced, the caret after it; what was there cannot be undone.
    std::optional<TextChange> setText(StringView text);

    // The code point before `at` (a combining mark goes on its own, as Backspace takes it).
    Position codePointBefore(Position at) const;

private:
    // The last edit, as what it replaced: enough to take it back, and to redo it after.
    struct Change {
        Position at = 0;
        Position insertedSize = 0;
        String removed;
        bool typed = false;
    };

    // Puts `inserted` in place of text_[at, at + size) and gives back what was there.
    String swapped(Position at, Position size, StringView inserted);
    // Whether `part` lies in the model's own memory, which an edit may let go.
    bool owns(StringView part) const;

    String text_;
    Position caret_ = 0;
    Position anchor_ = 0;
    std::optional<Change> undo_;
    String removed_;  // what setText replaced, while its change is told
};

// The part of a long text that a box lays out: [start, end), never splitting a surrogate pair.
struct HeldPart {
    std::size_t start = 0;
    std::size_t end = 0;
};
// The characters either side of a caret that surely hold all a box `width` pixels wide can
// show whichever way it scrolls, a character at least a pixel, and as many again: the caret
// can move a box's width before the part must be laid out again.
std::size_t widestReach(double width);
// The part of `text` within `reach` characters of `around`.
HeldPart heldPart(StringView text, std::size_t around, std::size_t reach);

// Where a box's line lies, as the x of the line at the box's left edge.
struct LineInBox {
    double boxWidth = 0;
    double lineWidth = 0;  // of the part laid out
    bool reachesLeftEnd = false;
    bool reachesRightEnd = false;
    double caretX = 0;
    double caretWidth = 1;
    // Where something that was on screen (the place an edit began, or where the caret came
    // from) lies in the new line, and the x on screen it had.
    std::optional<double> keptLineX;
    std::optional<double> keptScreenX;
};
// However the text or the caret moved, the line stays put on screen where it can, the caret
// stays inside the box, a text wider than the box leaves no blank beyond either of its ends,
// and a text that fits lies as the alignment says.
double scrollOf(const LineInBox& line, Alignment alignment);

}  // namespace toolkit
