#pragma once
// The line an edit box shows in the Win32 face: only the part of its text around one
// position that can reach the box is analysed by Uniscribe (bidirectional, Persian joined,
// missing characters taken from another face), so that a keystroke, a paint or a move of
// the caret costs the same in a team's name as in a pasted book. One analysis serves the
// caret, the mouse and every paint until the line is laid out again.

#include <usp10.h>
#include <windows.h>

#include "toolkit/edit_model.h"

namespace toolkit::win32 {

class EditLayout {
public:
    using Position = EditModel::Position;

    // Uniscribe draws a line into the device context it analysed it in: `dc` is where the
    // line is measured and drawn, and must outlive the layout.
    explicit EditLayout(HDC dc) : dc_(dc) {}
    ~EditLayout();
    EditLayout(const EditLayout&) = delete;
    EditLayout& operator=(const EditLayout&) = delete;

    // Lays out the part of `text` around `around` that holds all a box `width` pixels wide
    // can show, or at once the `widest` part (widestReach).
    void layOut(StringView text, Position around, int width, HFONT font, bool rightToLeft, bool widest = false);
    // Whether the part laid out still serves the text it was laid out from with the caret at
    // `position`: the line reaches a box's width beyond it on both sides, or the text's end.
    bool serves(Position position) const;

    Position start() const { return start_; }
    Position end() const { return end_; }
    bool holds(Position position) const { return position >= start_ && position <= end_; }
    // Whether the part ends at `position` short of the text's end, which is no stop of the
    // text's own.
    bool cuts(Position position) const {
        return (position == start_ && start_ > 0) || (position == end_ && end_ < textSize_);
    }
    // Whether the laid-out part reaches the text's left or right end on screen.
    bool reachesLeftEnd() const { return rightToLeft_ ? end_ == textSize_ : start_ == 0; }
    bool reachesRightEnd() const { return rightToLeft_ ? start_ == 0 : end_ == textSize_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // x, in line coordinates, of the caret before `position`, which must be held.
    int x(Position position) const;
    Position positionAt(int x) const;
    // Moves over a grapheme or to a word's start, within what is held.
    Position next(Position position, bool byWord) const;
    Position previous(Position position, bool byWord) const;
    EditModel::Selection wordAt(Position position) const;

    // The line with its left end at (x, y) of its device context, `selection` in the
    // system's highlight.
    void draw(int x, int y, const RECT& clip, EditModel::Selection selection) const;

private:
    void layOutPart(StringView text, HeldPart part);
    // Uniscribe's analysis of the part, or null for an empty part.
    SCRIPT_STRING_ANALYSIS analyse() const;
    bool stop(int index, bool byWord) const;

    HDC dc_;
    String part_;  // as shown: what would break the line shows as a blank
    HFONT font_ = nullptr;
    SCRIPT_STRING_ANALYSIS analysis_ = nullptr;
    Position start_ = 0;
    Position end_ = 0;
    Position textSize_ = 0;
    bool rightToLeft_ = false;
    bool fallback_ = false;  // some character of the part is not in the font
    int boxWidth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace toolkit::win32
