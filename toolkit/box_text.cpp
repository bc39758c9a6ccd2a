/*
 * Fits message-box text for display: an over-long text is cut around an ellipsis, then each
 * over-wide word is shortened in its middle.
 */
#include "toolkit/box_text.h"

#include <algorithm>

namespace toolkit {
namespace {

bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

// Returns `at` unchanged when it is 0 or at or past the end of the text.
std::size_t characterStart(StringView text, std::size_t at, const BoxTextMeasure& measure) {
    while (at > 0 && at < text.size() && (isLowSurrogate(text[at]) || measure.isMark(text[at]))) --at;
    return at;
}

String shownBoxText(StringView text, const BoxTextMeasure& measure) {
    String shown(text);
    // A 400-unit text keeps units 0 to 149 and 250 to 399 around "…", so 301 units, fewer if a cut
    // steps back.
    if (shown.size() > longestBoxText) {
        const std::size_t head = characterStart(text, longestBoxText / 2, measure);
        const std::size_t tail = characterStart(text, text.size() - longestBoxText / 2, measure);
        shown = String(text.substr(0, head)) + u'\u2026' + String(text.substr(tail));
    }
    String result;
    result.reserve(shown.size());
    for (std::size_t start = 0;;) {
        // Words are split on single spaces, so runs of spaces give empty words and are kept as
        // typed.
        const std::size_t end = std::min(shown.find(u' ', start), shown.size());
        const StringView word = StringView(shown).substr(start, end - start);
        if (measure.width(word) > widestBoxWord) {
            result += measure.elidedInMiddle(word, widestBoxWord);
        } else {
            result += word;
        }
        if (end == shown.size()) break;
        result += u' ';
        start = end + 1;
    }
    return result;
}

String errorBoxText(StringView message) {
    String text(message);
    if (!text.empty() && text.back() > u'.') text += u'.';
    return text;
}

}  // namespace toolkit
