#include "toolkit/shaped_line.h"

#include <gtest/gtest.h>

#include "tests/toolkit/line_ink.h"
#include "toolkit/font_request.h"

namespace toolkit {
namespace {

using testsupport::inkColumns;
using testsupport::inkDistance;
using testsupport::inkOf;
using testsupport::inkRows;
using testsupport::totalInk;

const FontRequest latin{"DejaVu Sans", 30};
const FontRequest persian{"B Titr", 29, 700, Charset::Arabic};  // drawn in its stand-in

int widthOf(const Font& font, StringView text, bool rightToLeft = false) {
    return ShapedLine(font, text, {}, rightToLeft).width();
}

TEST(ShapedLine, AnEmptyLineHasNoWidthAndNoInk) {
    const Font font(latin, 1.0);
    EXPECT_EQ(widthOf(font, u""), 0);
    EXPECT_EQ(totalInk(inkOf(font, u"").ink), 0);
}

// Placed elsewhere, a line draws the same ink moved by as much.
TEST(ShapedLine, ItsGlyphsArePlacedWhereTheLineIs) {
    const Font font(latin, 1.0);
    const ShapedLine line(font, u"Home 07:59", {}, false);
    const raster::Rect area{0, 0, line.width() + 40, font.lineHeight() + 40};
    raster::Coverage near(area.width, area.height), right(area.width, area.height), lower(area.width, area.height);
    line.place(10, 10).addTo(area, near);
    line.place(17, 10).addTo(area, right);
    line.place(10, 23).addTo(area, lower);
    ASSERT_GT(totalInk(near), 0);
    EXPECT_EQ(inkDistance(near, 0, right, 7, area.width - 7), 0);
    EXPECT_EQ(inkColumns(near), inkColumns(lower));
    EXPECT_EQ(inkRows(lower).first - inkRows(near).first, 13);
    // addTo draws the part of the coverage it is asked for, from that part's corner.
    raster::Coverage part(20, area.height);
    line.place(10, 10).addTo({30, 0, 20, area.height}, part);
    EXPECT_EQ(inkDistance(part, 0, near, 30, 20), 0);
}

// Persian letters take their joined forms within a word, which are not the letters alone.
TEST(ShapedLine, PersianIsShapedJoined) {
    const Font font(persian, 1.0);
    const String word = u"تیم";
    int isolated = 0;
    for (char16_t letter : word) isolated += widthOf(font, StringView(&letter, 1));
    EXPECT_NE(widthOf(font, word), isolated);
    // Its first letter, joined to the next, is not drawn as it is alone.
    const auto joined = inkOf(font, word), alone = inkOf(font, u"ت");
    const int aloneWidth = widthOf(font, u"ت");
    EXPECT_GT(
        inkDistance(joined.ink, joined.margin + widthOf(font, word) - aloneWidth, alone.ink, alone.margin, aloneWidth),
        0.3);
}

// Persian reads right to left: of two words, the first stands at the right end, in a line of
// either direction; Latin letters stand left to right.
TEST(ShapedLine, PersianWordsAreOrderedRightToLeft) {
    const Font font(persian, 1.0);
    const String first = u"تیم", second = u"آبی";
    const int firstWidth = widthOf(font, first), secondWidth = widthOf(font, second);
    for (bool rightToLeft : {false, true}) {
        const auto line = inkOf(font, first + u" " + second, rightToLeft);
        const auto alone = inkOf(font, first), other = inkOf(font, second);
        const int width = widthOf(font, first + u" " + second, rightToLeft);
        EXPECT_LT(inkDistance(line.ink, line.margin + width - firstWidth, alone.ink, alone.margin, firstWidth), 0.1)
            << "right to left: " << rightToLeft;
        EXPECT_LT(inkDistance(line.ink, line.margin, other.ink, other.margin, secondWidth), 0.1)
            << "right to left: " << rightToLeft;
    }
    const Font latinFont(latin, 1.0);
    const auto line = inkOf(latinFont, u"Ho"), home = inkOf(latinFont, u"H");
    EXPECT_LT(inkDistance(line.ink, line.margin, home.ink, home.margin, widthOf(latinFont, u"H")), 0.1);
}

// A right-to-left line puts what follows Persian at its left end, a left-to-right one at its right.
TEST(ShapedLine, TheLinesDirectionOrdersLatinBesidePersian) {
    const Font font(persian, 1.0);
    const String text = u"تیم A";
    const int width = widthOf(font, text), letter = widthOf(font, u"A");
    const auto a = inkOf(font, u"A");
    const auto leftToRight = inkOf(font, text), rightToLeft = inkOf(font, text, true);
    EXPECT_LT(inkDistance(leftToRight.ink, leftToRight.margin + width - letter, a.ink, a.margin, letter), 0.1);
    EXPECT_LT(inkDistance(rightToLeft.ink, rightToLeft.margin, a.ink, a.margin, letter), 0.1);
}

// The figures' face has no Persian letters: they come from another face, each its own shape,
// not one box for every missing character.
TEST(ShapedLine, ACharacterTheFaceLacksIsTakenFromAnother) {
    const Font figures({"DS-Digital", 40, 400, Charset::Ansi}, 1.0);
    const auto te = inkOf(figures, u"ت"), mim = inkOf(figures, u"م"), digit = inkOf(figures, u"8");
    EXPECT_GT(totalInk(te.ink), 0);
    EXPECT_GT(totalInk(mim.ink), 0);
    EXPECT_GT(inkDistance(te.ink, 0, mim.ink, 0, std::max(te.ink.width, mim.ink.width)), 0.3);
    // The face's own figures stay its own.
    EXPECT_GT(totalInk(digit.ink), 0);
}

// An underlined character is drawn with a line under it, only it; the line's glyphs stay.
TEST(ShapedLine, AnUnderlinedCharacterIsDrawnWithALineUnderIt) {
    const Font font(latin, 1.0);
    const ShapedLine plainLine(font, u"Home", {}, false), markedLine(font, u"Home", {0}, false);
    EXPECT_FALSE(plainLine.place(0, 0).decorated());
    EXPECT_TRUE(markedLine.place(0, 0).decorated());
    EXPECT_EQ(markedLine.width(), plainLine.width());
    const auto plain = inkOf(font, u"Home"), marked = inkOf(font, u"Home", false, {0});
    raster::Coverage extra(plain.ink.width, plain.ink.height);
    for (std::size_t i = 0; i < extra.values.size(); ++i)
        extra.values[i] = std::uint8_t(std::max(0, marked.ink.values[i] - plain.ink.values[i]));
    const auto [first, last] = inkColumns(extra);
    ASSERT_GE(first, 0) << "no underline";
    EXPECT_GE(first, plain.margin - 1);
    EXPECT_LE(last, plain.margin + widthOf(font, u"H"));
    EXPECT_GT(last - first, widthOf(font, u"H") / 2);
    // Under the glyphs: below the middle of the line.
    EXPECT_GT(inkRows(extra).first, plain.margin + font.lineHeight() / 2);
}

// A clock's tick changes its last figure: only that figure's area differs.
TEST(ShapedLine, TwoPlacementsDifferOnlyWhereTheirGlyphsDo) {
    const Font font({"DS-Digital", 200, 400, Charset::Ansi}, 1.0);
    const ShapedLine before(font, u"07:59", {}, false), after(font, u"07:58", {}, false);
    EXPECT_TRUE(before.place(5, 5).differingArea(before.place(5, 5)).empty());
    const raster::Rect differing = before.place(5, 5).differingArea(after.place(5, 5));
    ASSERT_FALSE(differing.empty());
    const int kept = widthOf(font, u"07:5");
    EXPECT_GE(differing.x, 5 + kept - font.pixelSize() / 8);
    EXPECT_LE(differing.right(), 5 + after.width() + font.pixelSize() / 8);
    // Every pixel in which they differ lies inside it.
    const raster::Rect area{0, 0, after.width() + 10 + font.pixelSize() / 4, font.lineHeight() + 10};
    raster::Coverage a(area.width, area.height), b(area.width, area.height);
    before.place(5, 5).addTo(area, a);
    after.place(5, 5).addTo(area, b);
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x)
            if (a.row(y)[x] != b.row(y)[x]) {
                ASSERT_TRUE(differing.contains(x, y)) << x << "," << y;
            }
    // Moved, every glyph differs.
    const raster::Rect moved = before.place(5, 5).differingArea(before.place(6, 5));
    EXPECT_LE(moved.x, inkColumns(a).first);
    EXPECT_GT(moved.right(), inkColumns(a).second + 1);
}

}  // namespace
}  // namespace toolkit
