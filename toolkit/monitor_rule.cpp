/*
 * Moves a window between monitors by its offset and then clamps its far edges, and centres a box.
 */
#include "toolkit/monitor_rule.h"

#include <algorithm>

namespace toolkit {

Point placeOnMonitor(const raster::Rect& window, const raster::Rect& current, const raster::Rect& target) {
    if (current == target) return {window.x, window.y};
    Point moved{target.x + window.x - current.x, target.y + window.y - current.y};
    // A window reaching 100 pixels past the target's right edge moves 100 left; a window already
    // inside is not moved, since max floors the overshoot at zero.
    moved.x -= std::max(0, moved.x + window.width - target.right());
    moved.y -= std::max(0, moved.y + window.height - target.bottom());
    return moved;
}

Point centredIn(const raster::Rect& workArea, int width, int height) {
    return {workArea.x + (workArea.width - width) / 2, workArea.y + (workArea.height - height) / 2};
}

}  // namespace toolkit
