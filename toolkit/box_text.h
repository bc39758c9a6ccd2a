#pragma once
// What a message box shows of its text. An operator may type a value of any length into an
// edit box, and a box breaks its lines only between words. A long text is shown by its
// beginning and its end around an ellipsis (the end says what is wrong), and a word wider
// than a line of the narrowest box the window system lays out on a screen 640 pixels wide
// is shortened in its middle, keeping its two ends: the quotes around a value.

#include "toolkit/text.h"

namespace toolkit {

// What the shortening asks of the window system's text engine, in the box's font.
class BoxTextMeasure {
public:
    virtual ~BoxTextMeasure() = default;
    virtual bool isMark(char16_t unit) const = 0;  // a combining mark
    virtual int width(StringView word) const = 0;  // in pixels
    // `word` shortened in its middle around an ellipsis to at most `width` pixels.
    virtual String elidedInMiddle(StringView word, int width) const = 0;
};

inline constexpr std::size_t longestBoxText = 300;
inline constexpr int widestBoxWord = 320;

String shownBoxText(StringView text, const BoxTextMeasure& measure);

// Where a cut at `at` falls: between two characters as they are seen, never inside a
// surrogate pair or before a combining mark, so at `at` or before it.
std::size_t characterStart(StringView text, std::size_t at, const BoxTextMeasure& measure);

// The error box's text: the message, with "." added when its last character comes
// after "." in character order ("Bad value" gets one, "Bad value." and "3%" do not).
String errorBoxText(StringView message);

}  // namespace toolkit
