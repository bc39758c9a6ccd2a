/*
 * Tests the raster drawing primitives: rectangle intersection, per-channel alpha blending and its
 * rounding, scaled drawing onto a canvas that may show an offset part of the plane, solid and
 * coverage fills limited by area, clip and canvas, coverage diffing and accumulation, and Image
 * construction. The scaled-draw tests fill the target with a marker colour, draw a source whose
 * pixels all differ, then compare every target pixel against a text grid through expectGrid. A
 * pixel drawn where it should not be, or taken from the wrong source position, is reported with
 * its coordinates. blendChannel is pinned by hand-picked rounding cases, and blendPixel is then
 * checked against it exhaustively.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "raster/draw.h"
#include "rect_printing.h"

namespace raster {
namespace {

// Rects are {x, y, width, height} with exclusive far edges, so box covers columns 2..11 and rows
// 3..7; against {0, 0, 5, 5} the overlap is columns 2..4 and rows 3..4, which gives {2, 3, 3, 2}.
TEST(Rect, Intersected) {
    const Rect box{2, 3, 10, 5};
    EXPECT_EQ(box.intersected({0, 0, 5, 5}), (Rect{2, 3, 3, 2}));
    EXPECT_EQ(box.intersected({4, 4, 2, 2}), (Rect{4, 4, 2, 2}));
    EXPECT_EQ(box.intersected({-100, -100, 1000, 1000}), box);
    EXPECT_TRUE(box.intersected({12, 3, 5, 5}).empty());  // touching the right edge
    EXPECT_TRUE(box.intersected({2, 8, 5, 5}).empty());   // touching the bottom edge
    EXPECT_TRUE(box.intersected({20, 20, 5, 5}).empty());
}

// One blendChannel case: the channel beneath, the source channel, the source alpha and the
// expected result.
struct Blend {
    int beneath, source, alpha, expected;
};

// Every expected value agrees with beneath + (source - beneath) * alpha / 255 rounded to the
// nearest integer, e.g. 200 + (-100) * 127 / 255 = 150.2 gives 150.
TEST(BlendChannel, RoundsToTheNearestValue) {
    const Blend cases[] = {
        {10, 200, 0, 10},    {10, 200, 255, 200}, {0, 255, 255, 255},   {255, 0, 0, 255},
        {0, 255, 128, 128},  {255, 0, 128, 127},  {200, 100, 127, 150}, {1, 2, 128, 2},  // 1.502 rounds up
        {100, 200, 1, 100},                                                              // 100.39 rounds down
        {0, 200, 7, 5},                                                                  // 5.49
        {0, 200, 44, 35},                                                                // 34.51
        {255, 255, 77, 255},  // the same colour on both sides stays as it is
    };
    for (const Blend& c : cases) {
        EXPECT_EQ(blendChannel(std::uint8_t(c.beneath), std::uint8_t(c.source), std::uint8_t(c.alpha)), c.expected)
            << c.beneath << " under " << c.source << " at alpha " << c.alpha;
    }
}

// Every value of every channel, against the rounding the blend is defined by.
TEST(BlendPixel, GivesEachChannelAsBlendChannelDoes) {
    // 256 cubed is about 16.7 million combinations; FAIL() returns at the first mismatch so that a
    // broken blend reports once.
    for (int alpha = 0; alpha < 256; ++alpha) {
        for (int beneath = 0; beneath < 256; ++beneath) {
            for (int source = 0; source < 256; ++source) {
                const auto b = std::uint8_t(beneath), s = std::uint8_t(source), a = std::uint8_t(alpha);
                // Red and blue carry beneath under source and green carries source under beneath,
                // so both argument orders of blendChannel are checked; the mask clears the top
                // byte before the alpha is put there.
                const Pixel blended = blendPixel(rgb(b, s, b), (Pixel(a) << 24) | (rgb(s, b, s) & 0xFFFFFFu));
                const Pixel expected = rgb(blendChannel(b, s, a), blendChannel(s, b, a), blendChannel(b, s, a));
                if (blended != expected) {
                    FAIL() << std::hex << blended << " for " << expected << " at alpha " << alpha;
                }
            }
        }
    }
}

// Never produced by lettered, whose red is always at least 10, so '.' cells cannot match a drawn
// pixel by chance.
constexpr Pixel marker = rgb(1, 2, 3);

// Source pixels that all differ, named 'a', 'b', ... row by row in the grids below.
Image lettered(int w, int h) {
    Image image(w, h);
    // Each channel changes with i, so all pixels differ; for the 25 pixels of a 5 x 5 source,
    // every channel stays within a byte (green at most 172).
    for (int i = 0; i < w * h; ++i) {
        image.pixels[std::size_t(i)] = rgb(std::uint8_t(10 + i), std::uint8_t(100 + 3 * i), std::uint8_t(200 - i));
    }
    return image;
}

Image filled(int w, int h, Pixel colour) {
    Image image(w, h);
    image.pixels.assign(image.pixels.size(), colour);
    return image;
}

// Every pixel of the canvas against a picture of it: '.' untouched, a letter the source pixel of that name.
void expectGrid(const Image& canvas, const Image& source, const std::vector<std::string>& grid) {
    // These ASSERTs return from expectGrid before the loop could index past a grid that is the
    // wrong size.
    ASSERT_EQ(int(grid.size()), canvas.height);
    for (int y = 0; y < canvas.height; ++y) {
        ASSERT_EQ(int(grid[std::size_t(y)].size()), canvas.width);
        for (int x = 0; x < canvas.width; ++x) {
            const char c = grid[std::size_t(y)][std::size_t(x)];
            // Letters index the source row by row: in a 3-wide source, 'd' is index 3, the first
            // pixel of row 1.
            const Pixel expected = c == '.' ? marker : source.pixels[std::size_t(c - 'a')];
            EXPECT_EQ(canvas.at(x, y), expected) << "at " << x << ", " << y << ", expecting '" << c << "'";
        }
    }
}

// Far larger than every target here, so only the rectangle and the canvas limit what is drawn.
constexpr Rect everywhere{-1000, -1000, 3000, 3000};

TEST(DrawScaled, NonIntegerRatioTakesTruncatedSourcePositions) {
    const Image source = lettered(3, 2);
    Image target = filled(8, 6, marker);
    Canvas canvas(target);
    drawScaled(canvas, {1, 1, 5, 4}, everywhere, source);
    // Columns 0..4 of the target take 0*3/5 .. 4*3/5 = 0, 0, 1, 1, 2; rows 0, 0, 1, 1.
    expectGrid(target, source,
               {"........",  //
                ".aabbc..",  //
                ".aabbc..",  //
                ".ddeef..",  //
                ".ddeef..",  //
                "........"});
}

TEST(DrawScaled, ShrinkingSkipsSourcePixels) {
    const Image source = lettered(5, 5);
    Image target = filled(3, 4, marker);
    Canvas canvas(target);
    drawScaled(canvas, {0, 0, 2, 3}, everywhere, source);
    // Columns 0, 5/2 = 2; rows 0, 5/3 = 1, 10/3 = 3.
    expectGrid(target, source,
               {"ac.",  //
                "fh.",  //
                "pr.",  //
                "..."});
}

TEST(DrawScaled, ClipKeepsTheMappingOfTheWholeRectangle) {
    const Image source = lettered(3, 2);
    Image target = filled(8, 7, marker);
    Canvas canvas(target);
    // The clip admits columns 2..4 and rows 1..4; target column 2 still takes source column 2 * 3
    // / 6 = 1 ('b'), not column 0, and rows 3 and 4 take 3 * 2 / 6 = 1 and 4 * 2 / 6 = 1.
    drawScaled(canvas, {0, 0, 6, 6}, {2, 1, 3, 4}, source);
    expectGrid(target, source,
               {"........",  //
                "..bbc...",  //
                "..bbc...",  //
                "..eef...",  //
                "..eef...",  //
                "........",  //
                "........"});
}

TEST(DrawScaled, CanvasShowingPartOfThePlane) {
    const Image source = lettered(3, 2);
    Image target = filled(4, 3, marker);
    Canvas canvas(target, 10, 20);  // plane columns 10..13, rows 20..22
    // Target column 1 is plane column 11, the rectangle's first, so columns 1..3 take source
    // columns 0, 3 / 6 = 0 and 6 / 6 = 1.
    drawScaled(canvas, {11, 19, 6, 3}, everywhere, source);
    // Plane row 20 is row 1 of the rectangle: source row 2/3 = 0; plane row 21 is source row 4/3 = 1.
    expectGrid(target, source,
               {".aab",  //
                ".dde",  //
                "...."});
}

TEST(DrawScaled, RectangleHangingOffEveryEdge) {
    const Image source = lettered(2, 2);
    Image target = filled(3, 3, marker);
    Canvas canvas(target);
    // Target column 0 is rectangle column 1, giving 1 * 2 / 4 = 0; target row 2 is rectangle row
    // 4, giving 4 * 2 / 8 = 1.
    drawScaled(canvas, {-1, -2, 4, 8}, everywhere, source);
    expectGrid(target, source,
               {"abb",  //
                "abb",  //
                "cdd"});
}

TEST(DrawScaled, NothingToDraw) {
    const Image source = lettered(2, 2);
    Image target = filled(3, 3, marker);
    Canvas canvas(target);
    // Four ways to draw nothing: a zero-width rectangle, a source with no pixels, a clip starting
    // where the rectangle ends, and a rectangle wholly past the canvas.
    drawScaled(canvas, {0, 0, 0, 3}, everywhere, source);
    drawScaled(canvas, {0, 0, 3, 3}, everywhere, Image{});
    drawScaled(canvas, {0, 0, 3, 3}, {3, 0, 5, 5}, source);
    drawScaled(canvas, {5, 5, 3, 3}, everywhere, source);
    expectGrid(target, source, {"...", "...", "..."});
}

TEST(DrawScaled, AlphaBlendsOverWhatIsBeneathAndStaysOpaque) {
    Image source(4, 1, true);
    // Alpha is the top byte, so 0x80FFC800 is alpha 128 over rgb(255, 200, 0).
    source.pixels = {0x00FF00FFu, 0x80FFC800u, 0xFFFFC800u, 0x40FFC800u};  // alpha 0, 128, 255, 64
    Image target = filled(9, 2, rgb(0, 100, 255));
    Canvas canvas(target);
    // Eight columns from four source pixels gives each pixel two columns; column 8 lies outside
    // the rectangle.
    drawScaled(canvas, {0, 0, 8, 1}, everywhere, source);
    const Pixel beneath = rgb(0, 100, 255);
    // At alpha 128, green is 100 + 100 * 128 / 255 = 150.2, giving 150; at 64, blue is 255 - 64 =
    // 191.
    const std::vector<Pixel> expected = {
        beneath,
        beneath,  // clear: what was there
        rgb(128, 150, 127),
        rgb(128, 150, 127),  // half: (0, 100, 255) with (255, 200, 0)
        rgb(255, 200, 0),
        rgb(255, 200, 0),  // opaque: the source
        rgb(64, 125, 191),
        rgb(64, 125, 191),  // a quarter
        beneath,            // outside the rectangle
    };
    for (int x = 0; x < 9; ++x) {
        EXPECT_EQ(target.at(x, 0), expected[std::size_t(x)]) << "at " << x;
        EXPECT_EQ(target.at(x, 1), beneath) << "at " << x << ", 1";
    }
}

TEST(FillRect, FillsOnlyInsideAreaClipAndCanvas) {
    const Pixel colour = rgb(9, 9, 9);
    Image target = filled(4, 4, marker);
    Canvas canvas(target, 5, 5);  // plane 5..8 both ways
    // Columns must lie in area 4..7, clip 5..7 and canvas 5..8, leaving 5..7; rows must lie in
    // 6..10, 5..14 and 5..8, leaving 6..8; that is target x 0..2 and y 1..3.
    fillRect(canvas, {4, 6, 4, 5}, {5, 5, 3, 10}, colour);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool inside = x < 3 && y >= 1;
            EXPECT_EQ(target.at(x, y), inside ? colour : marker) << "at " << x << ", " << y;
        }
    }
}

// Three runs of eight (clear, full, mixed) and a tail, on the canvas and on a known colour,
// cut by a clip and by the canvas's edge.
TEST(FillCoverage, PaintsTheColourByCoverageInsideClipAndCanvas) {
    // Columns 0..7 stay at zero coverage (clear), 8..15 are full, 16..23 mixed, and 24..26 are a
    // tail of 128, 0 and 255.
    Coverage coverage(27, 2);
    const std::uint8_t mixed[] = {0, 128, 255, 64, 0, 1, 254, 255};
    for (int y = 0; y < 2; ++y) {
        std::fill_n(coverage.row(y) + 8, 8, std::uint8_t(255));
        std::copy_n(mixed, 8, coverage.row(y) + 16);
        coverage.row(y)[24] = 128;
        coverage.row(y)[26] = 255;
    }
    const Pixel colour = rgb(255, 200, 0), canvasColour = rgb(0, 100, 255), beneath = rgb(10, 20, 30);
    for (const bool onBeneath : {false, true}) {
        Image target = filled(30, 3, canvasColour);
        Canvas canvas(target, 10, 0);  // plane columns 10..39
        // The coverage's corner lies at plane (8, 1): its columns 0 and 1 fall left of the canvas,
        // and its row 1 falls at plane row 2, below the clip.
        fillCoverage(canvas, 8, 1, {0, 0, 36, 2}, coverage, colour, onBeneath ? std::optional(beneath) : std::nullopt);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 30; ++x) {
                const int at = x + 10 - 8;  // the coverage column under this pixel
                Pixel expected = canvasColour;
                // Row 1 is the only row inside both the clip's rows 0..1 and the coverage's rows
                // 1..2; the clip also ends at plane column 36.
                if (y == 1 && at >= 0 && at < 27 && x + 10 < 36) {
                    const Pixel under = onBeneath ? beneath : canvasColour;
                    // Coverage acts as the colour's alpha; at zero coverage with onBeneath set,
                    // the pixel still becomes beneath, not the canvas colour.
                    expected = blendPixel(under, (colour & 0xFFFFFFu) | (Pixel(coverage.row(0)[at]) << 24));
                }
                EXPECT_EQ(target.at(x, y), expected) << "at " << x << ", " << y << (onBeneath ? " on beneath" : "");
            }
        }
    }
}

// Every width around the eight values compared at once, with differences at every pair of
// columns of two rows, against a part of a larger coverage: the rectangle is exactly theirs.
TEST(ChangedArea, IsTheSmallestRectangleHoldingEveryDifference) {
    Coverage before(30, 7);
    std::fill(before.values.begin(), before.values.end(), std::uint8_t(9));
    for (int width = 1; width <= 20; ++width) {
        Coverage same(width, 4);
        std::fill(same.values.begin(), same.values.end(), std::uint8_t(9));
        // An unchanged coverage must give an empty rectangle.
        EXPECT_TRUE(changedArea(before, 7, 2, same).empty()) << width;
        for (int first = 0; first < width; ++first) {
            for (int last = first; last < width; ++last) {
                Coverage after = same;
                // One difference in row 1 and one in row 2, so the expected rectangle spans
                // columns first..last and rows 1..2: width 10, first 3, last 6 gives {3, 1, 4, 2}.
                after.row(1)[last] = 1;
                after.row(2)[first] = 200;
                // ASSERT stops the nested loops at the first wrong rectangle.
                ASSERT_EQ(changedArea(before, 7, 2, after), (Rect{first, 1, last - first + 1, 2}))
                    << width << " wide, " << first << " to " << last;
            }
        }
    }
}

TEST(AddCoverage, LaysOneShapeOverAnotherAndDropsWhatFallsOutside) {
    Coverage into(12, 2);
    std::fill_n(into.row(0), 12, std::uint8_t(128));
    Coverage shape(10, 1);
    std::fill_n(shape.values.begin(), 10, std::uint8_t(128));
    shape.values[9] = 255;
    // Columns 12..14 of the shape, its 255 among them, fall past the edge; 128 laid over 128 gives
    // 192, as 128 + 128 * 127 / 255 = 191.75 rounds.
    addCoverage(into, 5, 0, shape);   // reaches past the right edge
    // Only shape columns 8 and 9 reach into columns 0 and 1; over zero they keep their values 128
    // and 255.
    addCoverage(into, -8, 1, shape);  // from past the left edge
    const std::vector<std::uint8_t> first = {128, 128, 128, 128, 128, 192, 192, 192, 192, 192, 192, 192};
    const std::vector<std::uint8_t> second = {128, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::vector(into.row(0), into.row(0) + 12), first);
    EXPECT_EQ(std::vector(into.row(1), into.row(1) + 12), second);
}

TEST(Image, StartsOpaqueBlackOrClear) {
    // Without the alpha flag, pixels start as opaque black; with it (next line), as all zero.
    EXPECT_EQ(Image(2, 1).pixels, (std::vector<Pixel>{rgb(0, 0, 0), rgb(0, 0, 0)}));
    EXPECT_EQ(Image(1, 2, true).pixels, (std::vector<Pixel>{0, 0}));
    EXPECT_THROW(Image(-1, 2), std::invalid_argument);
    // 100000 x 100000 is 10 to the power 10 pixels, beyond what a 32-bit int can count.
    EXPECT_THROW(Image(100000, 100000), std::invalid_argument);
}

}  // namespace
}  // namespace raster
