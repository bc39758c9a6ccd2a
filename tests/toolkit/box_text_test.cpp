#include <gtest/gtest.h>

#include "toolkit/box_text.h"

namespace toolkit {
namespace {

// Every unit ten pixels wide; U+0301 is the one combining mark; a word is shortened to its
// first and last units around the ellipsis.
struct TenPixelsAUnit : BoxTextMeasure {
    bool isMark(char16_t unit) const override { return unit == u'\u0301'; }
    int width(StringView word) const override { return int(word.size()) * 10; }
    String elidedInMiddle(StringView word, int) const override {
        return String(1, word.front()) + u'\u2026' + String(1, word.back());
    }
};

TEST(BoxText, ALongTextKeepsItsBeginningAndEndAndAWideWordItsTwoEnds) {
    const TenPixelsAUnit measure;
    const String word32(32, u'w');  // 320 pixels: still whole
    EXPECT_EQ(shownBoxText(u"' " + word32 + u"w'  is  bad", measure), u"' w\u2026'  is  bad");
    EXPECT_EQ(shownBoxText(word32, measure), word32);

    String digits;
    for (int i = 0; i < 200; ++i) digits += u"1 234567 9 ";  // words of at most 7 units
    const String shown = shownBoxText(digits, measure);
    EXPECT_EQ(shown, digits.substr(0, 150) + u'\u2026' + digits.substr(digits.size() - 150));
}

TEST(BoxText, ACutNeverSplitsAPairOrPartsAMarkFromItsLetter) {
    const TenPixelsAUnit measure;
    String text;
    for (int i = 0; i < 40; ++i) text += u"abcdefghi ";          // 400 units
    text[149] = char16_t(0xD835), text[150] = char16_t(0xDFD9);  // a pair across the head's cut
    text[250] = u'\u0301';                                       // a mark at the tail's cut
    // The head ends before the pair, the tail starts at the letter the mark belongs to.
    EXPECT_EQ(shownBoxText(text, measure), text.substr(0, 149) + u'\u2026' + text.substr(249));
}

TEST(ErrorBoxText, GetsAFullStopWhenItsLastCharacterComesAfterThePoint) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"'' is not a valid integer value", "'' is not a valid integer value."},
        {"Done.", "Done."},
        {"100%", "100%"},  // '%' comes before '.'
        {"a,", "a,"},
        {"a/", "a/."},  // '/' comes right after '.'
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(errorBoxText(fromUtf8(c.message)), fromUtf8(c.shown)) << c.message;
}

}  // namespace
}  // namespace toolkit
