#include <gtest/gtest.h>

#include "raster/draw.h"
#include "rect_printing.h"

namespace raster {
namespace {

struct FitCase {
    const char* name;
    int w, h, boxWidth, boxHeight;
    FitSwitches switches;
    Rect expected;
};

// What a failing test shows of its case.
void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }

constexpr FitSwitches stretch{.stretch = true};
constexpr FitSwitches proportional{.proportional = true};
constexpr FitSwitches both{.stretch = true, .proportional = true};
constexpr FitSwitches none{};

const FitCase fitCases[] = {
    // The board's and the panel's pictures at the designed sizes.
    {"BoardBackground", 1080, 735, 1276, 738, stretch, {0, 0, 1276, 738}},
    {"BoardFlag", 255, 146, 99, 57, proportional, {0, 0, 99, 56}},
    {"Emblem", 400, 400, 197, 209, proportional, {0, 0, 197, 197}},
    {"Logo", 312, 262, 241, 181, proportional, {0, 0, 215, 181}},
    {"Portrait", 121, 151, 59, 67, stretch, {0, 0, 59, 67}},
    {"PanelFlag", 255, 146, 86, 47, proportional, {0, 0, 82, 47}},
    // Proportional alone shrinks only.
    {"SmallKeepsItsSize", 40, 30, 99, 57, proportional, {0, 0, 40, 30}},
    {"OnlyTallerThanTheBox", 50, 100, 80, 60, proportional, {0, 0, 30, 60}},
    // With Stretch as well it grows, still keeping the aspect.
    {"WideGrows", 40, 30, 99, 57, both, {0, 0, 76, 57}},
    {"TallGrows", 30, 40, 99, 57, both, {0, 0, 42, 57}},
    {"WideLimitedByHeight", 1080, 735, 1276, 738, both, {0, 0, 1084, 738}},
    // No switch: the picture's own size, cut off by the box when drawn.
    {"OwnSizeLargerThanBox", 300, 200, 100, 50, none, {0, 0, 300, 200}},
    {"EmptyPictureStretched", 0, 100, 50, 50, proportional, {0, 0, 50, 50}},
    // Center shifts by half the free space, truncated toward zero when it is negative.
    {"CenterProportional", 255, 146, 86, 47, {.proportional = true, .center = true}, {2, 0, 82, 47}},
    {"CenterSmall", 50, 30, 99, 57, {.center = true}, {24, 13, 50, 30}},
    {"CenterLarger", 301, 201, 100, 50, {.center = true}, {-100, -75, 301, 201}},
    {"CenterStretched", 10, 10, 99, 57, {.stretch = true, .center = true}, {0, 0, 99, 57}},
};

class FitPicture : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitPicture, GivesTheDrawnRectangle) {
    const FitCase& c = GetParam();
    EXPECT_EQ(fitPicture(c.w, c.h, c.boxWidth, c.boxHeight, c.switches), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, FitPicture, ::testing::ValuesIn(fitCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace raster
