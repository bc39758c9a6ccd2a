#pragma once
// Lets GoogleTest show a Rect that did not match as {x, y, width, height}.

#include <ostream>

#include "raster/image.h"

namespace raster {

inline void PrintTo(const Rect& r, std::ostream* out) {
    *out << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}

}  // namespace raster
