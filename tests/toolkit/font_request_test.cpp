#include <gtest/gtest.h>

#include <string>

#include "tests/toolkit/line_ink.h"
#include "toolkit/face_choice.h"
#include "toolkit/font_request.h"

namespace toolkit {
namespace {

using testsupport::inkDistance;
using testsupport::inkOf;
using testsupport::inkRows;
using testsupport::totalInk;

// None of the designed faces is installed here; each is drawn in its stand-in, at the height
// and width the stand-in's sizing asks for: what the stand-in asked for by its own name draws,
// at the same size, narrowed by the stretch.
TEST(Font, MissingDesignedFacesAreDrawnInTheirStandIns) {
    const struct {
        FontRequest request;
        const char* standIn;
        int stretch;
        int pixelSize;
        const char16_t* sample;
    } cases[] = {
        {{"DS-Digital", 200, 400, Charset::Ansi}, "DSEG7 Classic", 73, 160, u"08:00"},  // its digits fill its height
        {{"B Titr", 29, 700, Charset::Arabic}, "Titr", 100, 29, u"تیم آبی"},
        {{"Consolas", 40, 700, Charset::Ansi}, "DejaVu Sans Mono", 91, 40, u"www.example.org"},
        {{"Tahoma", 27, 400, Charset::Ansi}, "DejaVu Sans", 100, 27, u"www.example.org"},
    };
    for (const auto& c : cases) {
        const Font font(c.request, 1.0);
        EXPECT_EQ(font.pixelSize(), c.pixelSize) << c.request.face;
        const Font standIn({c.standIn, c.pixelSize, c.request.weight, c.request.charset}, 1.0);
        const int width = ShapedLine(font, c.sample, {}, false).width();
        const int natural = ShapedLine(standIn, c.sample, {}, false).width();
        EXPECT_NEAR(width, natural * c.stretch / 100.0, natural * 0.03) << c.request.face;
        EXPECT_EQ(font.lineHeight(), standIn.lineHeight()) << c.request.face;
        if (c.stretch == 100) {
            const auto drawn = inkOf(font, c.sample), own = inkOf(standIn, c.sample);
            EXPECT_EQ(inkDistance(drawn.ink, 0, own.ink, 0, drawn.ink.width), 0) << c.request.face;
        }
    }
}

// The board's figures in their boxes, at the designed resolution and at 1.5 times it: every
// row of their ink inside the box and the text no wider than it.
TEST(Font, TheFiguresStandWholeInTheirBoxes) {
    const struct {
        int height, weight;
        int boxWidth, boxHeight;
        const char16_t* widest;
    } figures[] = {
        {173, 400, 248, 169, u"88"},    {173, 700, 249, 169, u"88"}, {133, 400, 130, 132, u"30"},
        {133, 700, 136, 132, u"20"},    {133, 700, 108, 132, u"8"},  {93, 400, 422, 90, u"08:00"},
        {200, 400, 505, 209, u"08:00"},
    };
    for (double ratio : {1.0, 1.5}) {
        for (const auto& f : figures) {
            const Font font({"DS-Digital", f.height, f.weight, Charset::Ansi}, ratio);
            const auto drawn = inkOf(font, f.widest);
            const auto [top, bottom] = inkRows(drawn.ink);
            const std::string what = std::to_string(f.height) + " at " + std::to_string(ratio);
            EXPECT_GE(top - drawn.margin, 0) << what;
            EXPECT_LT(bottom - drawn.margin, int(f.boxHeight * ratio) - 1) << what;
            EXPECT_LE(ShapedLine(font, f.widest, {}, false).width(), int(f.boxWidth * ratio)) << what;
        }
    }
}

// A family with a light, a regular and a bold face gives each at its own weight: the board's
// regular figures must not come out in the light face, thinner than they are designed.
TEST(Font, EachWeightOfAFamilyDrawsItsOwnFace) {
    long previous = 0;
    for (int weight : {300, 400, 700}) {
        const long ink = totalInk(inkOf(Font({"DSEG7 Classic", 100, weight, Charset::Ansi}, 1.0), u"8").ink);
        EXPECT_GT(ink, previous * 11 / 10) << "weight " << weight;
        previous = ink;
    }
}

// Where neither the figures' face nor its stand-in is installed, the face found is sized into
// the room the stand-in's figures take; other faces are drawn as found.
TEST(FaceChoice, AFaceFoundForTheFiguresIsSizedToTheirRoom) {
    struct Machine final : InstalledFaces {
        std::string installed;
        bool has(const std::string& family) const override { return family == installed; }
        std::string fallback(const FontRequest&) const override { return "Found Sans"; }
        FigureMeasures measure(const std::string& family, const FontRequest&) const override {
            EXPECT_EQ(family, "Found Sans");
            return {100, 70, 250};  // tall and wide figures
        }
    };
    Machine bare;
    const FaceChoice figures = chooseFaceOnce({"DS-Digital", 200, 400, Charset::Ansi}, bare);
    EXPECT_EQ(figures.family, "Found Sans");
    EXPECT_EQ(figures.sizing.scale, 80);  // its digits, 100 high, stand on a baseline of 0.8 em
    // At 80%, its widest digit is 0.56 em, narrowed to 0.48; "00:00" is then within 2.02 em.
    EXPECT_EQ(figures.sizing.stretch, 85);
    EXPECT_EQ(chooseFaceOnce({"B Titr", 29, 700, Charset::Arabic}, bare).sizing.scale, 100);
    EXPECT_EQ(chooseFaceOnce({"Consolas", 40}, bare).family, "Found Sans");

    Machine standIn;
    standIn.installed = "DSEG7 Classic";
    const FaceChoice drawn = chooseFaceOnce({"DS-Digital", 200}, standIn);
    EXPECT_EQ(drawn.family, "DSEG7 Classic");
    EXPECT_EQ(drawn.sizing.stretch, 73);
    Machine designed;
    designed.installed = "DS-Digital";
    EXPECT_EQ(chooseFaceOnce({"DS-Digital", 200}, designed).sizing.scale, 100);
}

}  // namespace
}  // namespace toolkit
