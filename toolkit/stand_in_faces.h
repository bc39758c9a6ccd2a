#pragma once
// Faces the board was designed with, and the faces that stand in for them where they are
// missing. Where a stand-in's figures are wider than the designed face's, it is condensed
// until every text fits the box it was designed for; where they are taller, it is drawn
// smaller than asked. DSEG7's digits fill its whole character height, 0.82 of it wide; the
// designed face's are about half an em wide and shorter than its character height, since
// several figure boxes are lower than their font. Drawn at 80% of the height and condensed
// to 73%, DSEG7's digits are 0.8 em high and 0.48 em wide. DejaVu Sans Mono's letters are
// 0.60 em where the designed monospace's are 0.55, and DejaVu Sans's are about a seventh
// wider than the designed interface face's, whose button captions ("start 30") fill their
// buttons.

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

namespace toolkit {

struct Sizing {
    int stretch = 100;  // percent of the face's own width at the size drawn
    int scale = 100;    // percent of the requested height
};

struct StandIn {
    const char* face;
    const char* standIn;
    Sizing sizing;
    bool figures = false;  // the face of the clocks, scores and period
};

inline constexpr StandIn standIns[] = {
    {"DS-Digital", "DSEG7 Classic", {73, 80}, true},
    {"B Titr", "Titr"},
    {"Consolas", "DejaVu Sans Mono", {91}},
    {"Tahoma", "DejaVu Sans"},
    {"Segoe UI", "DejaVu Sans", {86}},
};

// The row of a designed face, or null.
inline const StandIn* standInFor(std::string_view face) {
    const auto* row = std::find_if(std::begin(standIns), std::end(standIns),
                                   [&](const StandIn& standIn) { return face == standIn.face; });
    return row == std::end(standIns) ? nullptr : row;
}

// Where neither the figures' face nor its stand-in is installed, whatever face is found is
// sized into the room the stand-in's figures take as drawn above, in ems of the requested
// height: its widest digit, a clock's "00:00" (its colon is narrow), and the baseline its
// digits stand on, filling the height above it. So every figure still shows whole in the
// box designed for it.
inline constexpr double figureDigitWidth = 0.48;
inline constexpr double figureClockWidth = 2.02;
inline constexpr double figureBaseline = 0.8;

// How to size a face found for the figures, from its measures at a pixel size of 100.
inline Sizing figureSizing(double ascent, double widestDigit, double clockWidth) {
    const double scale = std::min(1.0, figureBaseline * 100 / ascent);
    const double stretch = std::min(
        {1.0, figureDigitWidth * 100 / (widestDigit * scale), figureClockWidth * 100 / (clockWidth * scale)});
    return {int(stretch * 100), int(scale * 100)};
}

// The pixel size a request of `height` gets on a monitor of `ratio`.
inline int pixelSize(int height, double ratio, const Sizing& sizing) {
    return std::max(1, int(std::lround(height * ratio * sizing.scale / 100)));
}

}  // namespace toolkit
