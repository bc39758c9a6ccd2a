#pragma once
// A lowered box frame: a one-pixel shadow line along the top and left edges and a
// highlight line along the bottom and right, as a recessed panel looks.

#include "toolkit/component.h"

namespace toolkit {

class Bevel : public Component {
public:
    using Component::Component;
    void paint(PaintContext& context) const override;

    static constexpr raster::Pixel shadow = raster::rgb(160, 160, 160);
    static constexpr raster::Pixel highlight = raster::rgb(255, 255, 255);
};

}  // namespace toolkit
