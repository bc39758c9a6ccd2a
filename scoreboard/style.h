#pragma once
// The colours and faces both windows are designed in, so a figure on the panel looks
// like its twin on the board.

#include "toolkit/label.h"

namespace style {

constexpr raster::Pixel darkGrey = raster::rgb(83, 83, 83);
constexpr raster::Pixel amber = raster::rgb(244, 169, 11);
constexpr raster::Pixel black = raster::rgb(0, 0, 0);
constexpr raster::Pixel white = raster::rgb(255, 255, 255);
constexpr raster::Pixel red = raster::rgb(255, 0, 0);
constexpr raster::Pixel lime = raster::rgb(0, 255, 0);
// The desktop colour behind the game clock; this platform has no system one.
constexpr raster::Pixel desktopColour = raster::rgb(0, 0, 0);

constexpr int regular = 400;
constexpr int bold = 700;

inline toolkit::FontRequest digital(int height, int weight) {
    return {"DS-Digital", height, weight, toolkit::Charset::Ansi};
}
inline toolkit::FontRequest titr(int height) { return {"B Titr", height, bold, toolkit::Charset::Arabic}; }

// A seven-segment figure on a black box.
inline toolkit::LabelStyle figure(int height, int weight, raster::Pixel colour, toolkit::Alignment alignment) {
    return {digital(height, weight), colour, black, alignment};
}

// The game clock's figure, on the desktop colour; an ampersand in it is drawn as it is.
inline toolkit::LabelStyle gameClock(int height) {
    toolkit::LabelStyle clock = figure(height, regular, amber, toolkit::Alignment::Centre);
    clock.background = desktopColour;
    clock.showAccelChar = false;
    return clock;
}

}  // namespace style
