/*
 * Checks conversion between UTF-8 bytes and the UTF-16 String both ways: fromUtf8 turns each byte
 * that begins no valid character into its own U+FFFD, and toUtf8 writes an unpaired surrogate half
 * as '?'.
 */
#include <gtest/gtest.h>

#include "toolkit/text.h"

namespace toolkit {
namespace {

// A cut-short, overlong or surrogate sequence is not replaced as a whole: each of its bytes gives
// one replacement, so "\xe2\x82" yields two and "\xed\xa0\x80" three.
TEST(Text, Utf8BytesThatBeginNoCharacterBecomeOneReplacementEach) {
    const struct {
        const char* what;
        std::string_view utf8;
        String text;
    } cases[] = {
        {"Persian and Latin", "Zendar \xd8\xaa\xd9\x85\xd8\xa7\xd8\xb3", u"Zendar \u062a\u0645\u0627\u0633"},
        {"outside the first plane", "\xf0\x9f\x8f\x8a", u"\U0001F3CA"},
        {"a byte that never begins one", "a\xff", u"a\uFFFD"},
        {"a sequence cut short", "\xe2\x82 b", u"\uFFFD\uFFFD b"},
        {"an encoded surrogate", "\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"an overlong encoding", "\xc0\xaf", u"\uFFFD\uFFFD"},
        {"cut short at the end", "c\xf0\x9f\x8f", u"c\uFFFD\uFFFD\uFFFD"},
        {"a zero byte", std::string_view("a\0b", 3), String(u"a\0b", 3)},
    };
    for (const auto& c : cases) EXPECT_EQ(fromUtf8(c.utf8), c.text) << c.what;
}

// Only a high half directly followed by a low half is a pair; swapped halves give two question
// marks.
TEST(Text, ALoneSurrogateBecomesAQuestionMarkInUtf8) {
    const struct {
        const char* what;
        String text;
        std::string utf8;
    } cases[] = {
        {"a pair", u"\U0001F3CA", "\xf0\x9f\x8f\x8a"},
        {"a high half alone", String{u'a', char16_t(0xD83C), u'b'}, "a?b"},
        {"a low half alone", String{char16_t(0xDFCA)}, "?"},
        {"the halves swapped", String{char16_t(0xDFCA), char16_t(0xD83C)}, "??"},
        {"two and three bytes", u"\u00e9\u0645\u20ac", "\xc3\xa9\xd9\x85\xe2\x82\xac"},
    };
    for (const auto& c : cases) EXPECT_EQ(toUtf8(c.text), c.utf8) << c.what;
}

}  // namespace
}  // namespace toolkit
