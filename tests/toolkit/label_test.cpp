#include <gtest/gtest.h>

#include <QClipboard>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <functional>
#include <vector>

#include "tests/support/form_fixture.h"
#include "toolkit/edit.h"
#include "toolkit/form.h"
#include "toolkit/label.h"
#include "toolkit/qt/font.h"
#include "toolkit/qt/glyph_shapes.h"

namespace toolkit {
namespace {

using testsupport::grey;
constexpr raster::Pixel white = raster::rgb(255, 255, 255);
constexpr raster::Pixel black = raster::rgb(0, 0, 0);

struct LabelTest : testsupport::GreyForm<400, 100> {
    // The columns in which any pixel differs from the form's colour.
    std::pair<int, int> inkColumns(const raster::Image& image) {
        int first = image.width, last = -1;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (image.at(x, y) != grey) first = std::min(first, x), last = std::max(last, x);
        return {first, last};
    }
};

LabelStyle whiteText(int height = 30) { return {.font = {"DejaVu Sans", height}, .colour = white}; }

TEST_F(LabelTest, AutoSizeTakesTheTextsSizeAndKeepsItsLeftEdge) {
    LabelStyle style = whiteText();
    style.autoSize = true;
    style.alignment = Alignment::Centre;
    auto* label = form.add<Label>(raster::Rect{50, 20, 5, 5}, style, u"Period");
    const QFontMetrics metrics(qt::qfont(label->font()));
    EXPECT_EQ(label->box().x, 50);
    EXPECT_EQ(label->box().y, 20);
    EXPECT_EQ(label->box().height, metrics.height());
    EXPECT_NEAR(label->box().width, metrics.horizontalAdvance("Period"), 1);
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
        const QFontMetrics metrics(qt::qfont(marked->font()));
        const auto extraInk = [&](int x, int y) { return image.at(x, y) != image.at(x, y + 50); };
        for (int y = 0; y < metrics.ascent() - 1; ++y)
            for (int x = 0; x < bare->box().width; ++x)
                ASSERT_FALSE(extraInk(x, y)) << c.marked << " " << x << "," << y;
        const QString shown = QString::fromUtf8(c.shown);
        for (int i = 0; i < shown.size(); ++i) {
            const int start = metrics.horizontalAdvance(shown.left(i));
            const int middle = (start + metrics.horizontalAdvance(shown.left(i + 1))) / 2;
            bool underlined = false;
            for (int y = metrics.ascent() - 1; y < 50; ++y) underlined |= extraInk(middle, y);
            EXPECT_EQ(underlined, std::ranges::count(c.underlined, i) == 1) << c.marked << ", character " << i;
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
    ASSERT_EQ(QFontMetricsF(qt::makeFont(style.font, 1.0)).horizontalAdvance(u'o'), 11.0);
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

// A label that follows an edit box learns what each change took and brought instead of
// searching the whole text for ampersands again. However an ampersand comes or goes, at
// either end of a change, it keeps exactly what a label given the whole text keeps.
TEST_F(LabelTest, ALabelFollowingItsChangesKeepsWhatTheWholeTextGives) {
    const raster::Rect box{10, 10, 300, 40};
    const String pad(3000, u'o');  // far more than the box keeps on either side
    using Step = std::function<void(Edit&)>;
    const auto at = [](qsizetype position, const char* typed) {
        return [=](Edit& e) {
            e.setCursorPosition(position < 0 ? Edit::Position(e.text().size()) : position), e.insert(fromUtf8(typed));
        };
    };
    const auto pasteOver = [](qsizetype start, qsizetype length, const char* pasted) {
        return [=](Edit& e) {
            QGuiApplication::clipboard()->setText(QString::fromUtf8(pasted));
            e.setSelection(start < 0 ? Edit::Position(e.text().size()) + start : start, length), e.paste();
        };
    };
    const struct {
        const char* what;
        Step step;
    } steps[] = {
        {"& typed at the start, marking the first character", at(0, "&")},
        {"a second & typed at the start, a shown ampersand", at(0, "&")},
        {"a lone & typed at the end", at(-1, "&")},
        {"a character typed after it, marked", at(-1, "x")},
        {"that character taken back, the & lone again", [](Edit& e) { e.setCursorPosition(e.text().size()), e.del(); }},
        {"the lone & at the end deleted", [](Edit& e) { e.setCursorPosition(e.text().size() - 1), e.del(); }},
        {"the first & deleted", [](Edit& e) { e.setCursorPosition(0), e.del(); }},
        {"a paste ending in & over a selection starting with one", pasteOver(0, 2, "o&&&")},
        {"a paste starting with & over the end", pasteOver(-3, 3, "&&x&")},
        {"an & typed in the middle, shown", at(3000 + 4, "&")},
        {"undone", [](Edit& e) { e.undo(); }},
        {"done again", [](Edit& e) { e.undo(); }},
        {"a paste of one & over the middle's marks", pasteOver(3000, 12, "&")},
        {"the whole text given anew", [&](Edit& e) { e.setText(pad + u"&Mid&&dle" + pad); }},
        {"the whole text typed over", [](Edit& e) { e.selectAll(), e.insert(u"&Home"); }},
    };
    for (Alignment alignment : {Alignment::Centre, Alignment::Left}) {
        LabelStyle style{.font = {"DejaVu Sans", 18}, .colour = white, .background = black, .alignment = alignment};
        const String start = pad + u"Middle" + pad;
        auto* follower = form.add<Label>(box, style, start);
        auto* whole = form.add<Label>(box, style, start);
        Edit edit(form, box, EditStyle{}, start);
        edit.setOnChange([&](const TextChange& change) {
            follower->setText(edit.text(), change);
            whole->setText(edit.text());
        });
        for (const auto& s : steps) {
            s.step(edit);
            ASSERT_EQ(follower->text(), whole->text()) << s.what;
            ASSERT_EQ(follower->textWidth(), whole->textWidth()) << s.what;
        }
    }
}

// Markup is not interpreted, and control characters, bidirectional marks and a lone
// surrogate are characters like any other, in a short text as in a huge one.
TEST_F(LabelTest, ATextIsDrawnAsTheCharactersItHolds) {
    LabelStyle style = whiteText();
    style.autoSize = true;
    auto* markup = form.add<Label>(raster::Rect{0, 0, 1, 1}, style, u"<b>x</b>");
    EXPECT_NEAR(markup->box().width, QFontMetrics(qt::qfont(markup->font())).horizontalAdvance("<b>x</b>"), 1);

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

// A label draws its glyphs from shapes Qt drew once, each at its place within a pixel: it
// must look as Qt drawing the line itself does, at a clock's size (outlines) as at a
// panel's (hinted glyphs).
struct LabelGlyphTest : testsupport::GreyForm<1000, 260> {};
TEST_F(LabelGlyphTest, ATextLooksAsQtDrawsIt) {
    const struct {
        const char* face;
        int height;
        const char* text;
    } cases[] = {
        {"DejaVu Sans", 200, "07:59"},
        {"DejaVu Sans", 150, "1:30"},
        {"DejaVu Sans Mono", 61, "Home Team 12"},
        {"DejaVu Sans", 23, "Visitor & co"},
        {"DejaVu Sans", 11, "Period 4, minute 2"},
    };
    for (const auto& c : cases) {
        LabelStyle style{.font = {c.face, c.height}, .colour = white, .background = black, .showAccelChar = false};
        auto* label = form.add<Label>(raster::Rect{17, 9, 960, 240}, style, fromUtf8(c.text));
        const raster::Image drawn = composeAll();
        QImage expected(1000, 260, QImage::Format_RGB32);
        expected.fill(QColor::fromRgb(grey));
        {
            QPainter painter(&expected);
            painter.fillRect(17, 9, 960, 240, Qt::black);
            painter.setFont(qt::qfont(label->font()));
            painter.setPen(Qt::white);
            painter.drawText(QPointF(17, 9 + QFontMetricsF(qt::qfont(label->font())).ascent()),
                             QString::fromUtf8(c.text));
        }
        int worst = 0;
        for (int y = 0; y < drawn.height; ++y)
            for (int x = 0; x < drawn.width; ++x)
                worst = std::max(worst, std::abs(int(drawn.at(x, y) & 0xFF) - int(expected.pixel(x, y) & 0xFF)));
        EXPECT_LE(worst, 2) << c.text << " at " << c.height << " pixels";
        label->setVisible(false);
    }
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

// Names in every script keep adding shapes; what is kept for them stays bounded.
TEST_F(LabelGlyphTest, TheKeptShapesStayWithinTheirBudget) {
    auto* label = form.add<Label>(raster::Rect{0, 0, 1000, 200}, LabelStyle{.font = {"DejaVu Sans", 100}}, u"");
    for (char16_t first = 0x100; first < 0x2000; first += 32) {
        String text;
        for (char16_t c = first; c < first + 32; ++c) text += c;
        label->setText(text);
        ASSERT_LE(keptGlyphShapeBytes(), glyphShapeBudgetBytes) << "after U+" << std::hex << int(first);
    }
}

TEST_F(LabelTest, TabsAreExpanded) {
    LabelStyle style = whiteText();
    style.autoSize = true;
    auto* tabbed = form.add<Label>(raster::Rect{0, 0, 1, 1}, style, u"a\tb");
    auto* spaced = form.add<Label>(raster::Rect{0, 50, 1, 1}, style, u"a b");
    EXPECT_GT(tabbed->box().width,
              spaced->box().width + QFontMetrics(qt::qfont(tabbed->font())).averageCharWidth() * 3);
}

}  // namespace
}  // namespace toolkit
