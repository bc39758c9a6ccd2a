#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/toolkit/label_fixture.h"
#include "tests/toolkit/line_ink.h"
#include "toolkit/label.h"
#include "toolkit/shaped_line.h"

namespace toolkit {
namespace {

using testsupport::black;
using testsupport::grey;
using testsupport::LabelGlyphTest;
using testsupport::LabelTest;
using testsupport::white;
using testsupport::whiteText;

int widthOf(const Font& font, StringView text) { return ShapedLine(font, text, {}, false).width(); }

// The baseline, from the top of the line: where a capital stands.
int baselineOf(const Font& font) {
    const auto capital = testsupport::inkOf(font, u"H");
    return testsupport::inkRows(capital.ink).second + 1 - capital.margin;
}

TEST_F(LabelTest, AutoSizeTakesTheTextsSizeAndKeepsItsLeftEdge) {
    LabelStyle style = whiteText();
    style.autoSize = true;
    style.alignment = Alignment::Centre;
    auto* label = form.add<Label>(raster::Rect{50, 20, 5, 5}, style, u"Period");
    EXPECT_EQ(label->box().x, 50);
    EXPECT_EQ(label->box().y, 20);
    EXPECT_EQ(label->box().height, label->font().lineHeight());
    EXPECT_EQ(label->box().width, widthOf(label->font(), u"Period"));
    const int shortWidth = label->box().width;
    label->setText(u"Period Period");
    EXPECT_EQ(label->box().x, 50);
    EXPECT_GT(label->box().width, shortWidth);
}

TEST_F(LabelTest, FixedBoxNeverGrowsAndCutsTheTextAtItsEdges) {
    LabelStyle style = whiteText();
    style.background = black;
    style.alignment = Alignment::Centre;
    auto* label = form.add<Label>(raster::Rect{100, 10, 80, 40}, style, u"A very long team name indeed");
    EXPECT_EQ(label->box(), (raster::Rect{100, 10, 80, 40}));
    // Nothing is drawn outside the box, on either side of the centred text.
    EXPECT_EQ(inkColumns(composeAll()), std::pair(100, 179));
}

TEST_F(LabelTest, LeftTextStartsAtTheBoxAndCentredTextSitsInTheMiddle) {
    auto* left = form.add<Label>(raster::Rect{10, 0, 380, 40}, whiteText(), u"9");
    const auto [leftFirst, leftLast] = inkColumns(composeAll());
    EXPECT_LT(leftFirst - 10, 8);

    left->setVisible(false);
    LabelStyle style = whiteText();
    style.alignment = Alignment::Centre;
    form.add<Label>(raster::Rect{10, 0, 380, 40}, style, u"9");
    const auto [first, last] = inkColumns(composeAll());
    EXPECT_NEAR((first + last) / 2.0, 200, 3);
    EXPECT_GT(first, leftFirst + 150);
}

// A right-aligned text ends at the box's right edge; of one far wider than the box, the
// box keeps the end it shows.
TEST_F(LabelTest, RightTextEndsAtTheBoxAndAHugeOneKeepsItsEnd) {
    LabelStyle style = whiteText();
    style.alignment = Alignment::Right;
    auto* right = form.add<Label>(raster::Rect{10, 0, 380, 40}, style, u"9");
    const auto [first, last] = inkColumns(composeAll());
    EXPECT_LT(389 - last, 8);
    EXPECT_GT(first, 300);
    right->setText(String(1 << 20, u'o') + u"9");
    EXPECT_EQ(right->text().back(), u'9');
    EXPECT_LE(right->renderedArea().width, 380);
    EXPECT_EQ(inkColumns(composeAll()).second, last);
}

TEST_F(LabelTest, AmpersandsFollowTheAcceleratorRule) {
    // With the rule on, "&&" shows one ampersand, as a label with the rule off shows "&".
    LabelStyle plain = whiteText();
    plain.showAccelChar = false;
    auto* withRule = form.add<Label>(raster::Rect{0, 0, 400, 50}, whiteText(), u"A&&B");
    const raster::Image doubled = composeAll();
    withRule->setVisible(false);
    form.add<Label>(raster::Rect{0, 0, 400, 50}, plain, u"A&B");
    EXPECT_EQ(composeAll().pixels, doubled.pixels);
}

TEST_F(LabelTest, EverySingleAmpersandIsDroppedAndUnderlinesTheNextCharacter) {
    const struct {
        const char* marked;
        const char* shown;
        std::vector<int> underlined;  // indices into shown
    } cases[] = {
        {"&Home", "Home", {0}}, {"1&2&3", "123", {1, 2}}, {"&m&n&o&p", "mnop", {0, 1, 2, 3}},
        {"&&H&m", "&Hm", {2}},  {"1&&&2", "1&2", {2}},    {"Ho&", "Ho", {}},
    };
    LabelStyle style = whiteText();
    style.autoSize = true;
    LabelStyle plain = style;
    plain.showAccelChar = false;
    for (const auto& c : cases) {
        auto* marked = form.add<Label>(raster::Rect{0, 0, 1, 1}, style, fromUtf8(c.marked));
        auto* bare = form.add<Label>(raster::Rect{0, 50, 1, 1}, plain, fromUtf8(c.shown));
        EXPECT_EQ(marked->box().width, bare->box().width) << c.marked;
        const raster::Image image = composeAll();
        // Same glyphs (the texts have no kerned pairs, which a format boundary would part); the
        // marked one has extra ink only below the baseline, under its marked characters.
        const int baseline = baselineOf(marked->font());
        const auto extraInk = [&](int x, int y) { return image.at(x, y) != image.at(x, y + 50); };
        for (int y = 0; y < baseline - 1; ++y)
            for (int x = 0; x < bare->box().width; ++x)
                ASSERT_FALSE(extraInk(x, y)) << c.marked << " " << x << "," << y;
        const String shown = fromUtf8(c.shown);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const int start = widthOf(marked->font(), StringView(shown).substr(0, i));
            const int middle = (start + widthOf(marked->font(), StringView(shown).substr(0, i + 1))) / 2;
            bool underlined = false;
            for (int y = baseline - 1; y < 50; ++y) underlined |= extraInk(middle, y);
            EXPECT_EQ(underlined, std::ranges::count(c.underlined, int(i)) == 1) << c.marked << ", character " << i;
        }
        marked->setVisible(false);
        bare->setVisible(false);
    }
}

// A fixed box draws only what it can show, so a text of a million characters costs what
// its box holds. It shows there exactly what a text just wider than the box shows: one with
// the same middle when centred, with the same start when drawn from the left.
TEST_F(LabelTest, AHugeTextInAFixedBoxShowsWhatAJustTooWideTextShows) {
    const raster::Rect box{50, 20, 300, 40};
    LabelStyle style{.font = {"DejaVu Sans", 18}, .colour = white, .background = black};
    // A whole number of pixels, so that padding with it moves the middle by whole pixels.
    const Font font(style.font, 1.0);
    ASSERT_EQ(widthOf(font, u"o"), 11);
    ASSERT_EQ(widthOf(font, String(64, u'o')), 64 * 11);
    for (const char* text : {"<b>Middle</b> تیم", "<b>&Middle</b> && تیم"}) {
        const String middle = fromUtf8(text);
        const auto padded = [&](Alignment alignment, std::size_t pad) {
            return alignment == Alignment::Centre ? String(pad, u'o') + middle + String(pad, u'o')
                                                  : middle + String(2 * pad, u'o');
        };
        for (Alignment alignment : {Alignment::Centre, Alignment::Left}) {
            const char* what = alignment == Alignment::Centre ? "centred" : "left";
            style.alignment = alignment;
            const String book = padded(alignment, 1 << 19);
            auto* huge = form.add<Label>(box, style, u"");
            huge->setText(book);
            EXPECT_LT(huge->text().size(), std::size_t(4 * box.width)) << text << ", " << what;  // only what it shows
            EXPECT_LE(huge->renderedArea().width, box.width);
            EXPECT_LE(huge->renderedArea().height, box.height);
            const raster::Image hugeImage = composeAll();
            huge->setVisible(false);

            auto* near = form.add<Label>(box, style, middle);
            for (std::size_t pad = 1; near->textWidth() <= box.width; ++pad) near->setText(padded(alignment, pad));
            EXPECT_EQ(composeAll().pixels, hugeImage.pixels) << text << ", " << what;
            near->setVisible(false);
        }
    }
}

// Markup is not interpreted, and control characters, bidirectional marks and a lone
// surrogate are characters like any other, in a short text as in a huge one.
TEST_F(LabelTest, ATextIsDrawnAsTheCharactersItHolds) {
    LabelStyle style = whiteText();
    style.autoSize = true;
    auto* markup = form.add<Label>(raster::Rect{0, 0, 1, 1}, style, u"<b>x</b>");
    EXPECT_EQ(markup->box().width, widthOf(markup->font(), u"<b>x</b>"));

    const String odd = u"a\x01\t\u200F\u202Eb\u2067" + String(1, char16_t(0xD800)) + u"c\r\n\u2028<i>d</i>";
    auto* fixed = form.add<Label>(raster::Rect{0, 50, 120, 40}, whiteText(), odd);
    auto* shortOne = form.add<Label>(raster::Rect{0, 0, 1, 1}, style, odd);
    EXPECT_GT(shortOne->textWidth(), 0);
    composeAll();
    String repeated;
    for (int i = 0; i < 100000; ++i) repeated += odd;
    fixed->setText(repeated);
    EXPECT_LE(fixed->renderedArea().width, 120);
    composeAll();
}

TEST_F(LabelTest, ALineStartingInPersianStillReadsLeftToRight) {
    LabelStyle style = whiteText();
    style.autoSize = true;
    const String persian = u"تیم";
    auto* mixed = form.add<Label>(raster::Rect{0, 0, 1, 1}, style, persian + u" A");
    auto* alone = form.add<Label>(raster::Rect{0, 50, 1, 1}, style, persian);
    ASSERT_GT(mixed->box().width, alone->box().width);
    // Left to right, the Persian word comes first and the A after it on the right.
    const raster::Image image = composeAll();
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x + 2 < alone->box().width; ++x)
            ASSERT_EQ(image.at(x, y), image.at(x, y + 50)) << x << "," << y;
}

// A new text draws again only the glyphs that changed; what it shows must be what a label
// made with that text shows, however its glyphs overlap, join or move.
TEST_F(LabelGlyphTest, ATextChangedInPlaceShowsWhatItsOwnLabelShows) {
    const struct {
        const char* what;
        LabelStyle style;
        std::vector<const char*> texts;
    } cases[] = {
        {"a clock on its box",
         {.font = {"DejaVu Sans", 200}, .colour = white, .background = black, .alignment = Alignment::Centre},
         {"07:59", "07:58", "07:50", "07:49", "10:00", "9:59", "9:59 ", "", "0"}},
        {"overlapping and joining glyphs, transparent",
         {.font = {"DejaVu Serif", 60}, .colour = white},
         {"fjord AV", "fjord AW", "Wf", "Wff", "e\u0301e", "ee\u0301", "تیم", "تیمی", "تیمی A", "A تیمی"}},
        {"underlined characters among plain ones",
         {.font = {"DejaVu Sans", 40}, .colour = white, .background = black},
         {"Home", "&Home", "&Home &Team", "Home &Team", "Home Team", "Home Teams"}},
    };
    for (const auto& c : cases) {
        const raster::Rect box{17, 9, 960, 240};
        auto* changing = form.add<Label>(box, c.style, u"");
        for (const char* text : c.texts) {
            changing->setText(fromUtf8(text));
            const raster::Image changed = composeAll();
            changing->setVisible(false);
            auto* own = form.add<Label>(box, c.style, fromUtf8(text));
            ASSERT_EQ(composeAll().pixels, changed.pixels) << c.what << ": " << text;
            own->setVisible(false);
            changing->setVisible(true);
        }
        changing->setVisible(false);
    }
}

TEST_F(LabelTest, TabsAreExpanded) {
    LabelStyle style = whiteText();
    style.autoSize = true;
    auto* tabbed = form.add<Label>(raster::Rect{0, 0, 1, 1}, style, u"a\tb");
    auto* spaced = form.add<Label>(raster::Rect{0, 50, 1, 1}, style, u"a b");
    EXPECT_GT(tabbed->box().width, spaced->box().width + widthOf(tabbed->font(), u"nnn"));
}

}  // namespace
}  // namespace toolkit
