#pragma once
// Where a window goes when it is shown on another monitor than the one it should open on,
// and where a box sits on a monitor: arithmetic on the monitors' rectangles alone.

#include "raster/image.h"

namespace toolkit {

struct Point {
    int x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// The new top-left corner of `window` (its outer frame), which lies on monitor `current`,
// when it must open on monitor `target`. On the same monitor nothing moves. Otherwise
// it keeps its offset from the monitor's top-left corner, then is pulled left and up
// until its right and bottom edges lie inside the target; left and top are not clamped.
Point placeOnMonitor(const raster::Rect& window, const raster::Rect& current, const raster::Rect& target);

// Where a box of width x height sits centred in `workArea`: each offset is half the free
// space, rounded toward zero, also when the box is larger than the area.
Point centredIn(const raster::Rect& workArea, int width, int height);

}  // namespace toolkit
