#pragma once
// A picture in a box, fitted by the Stretch / Proportional / Center switches and
// drawn nearest-neighbour (blended when it has alpha). A JPEG is decoded at the
// first paint that needs it and kept; a repaint never decodes again.

#include <variant>

#include "raster/jpeg_picture.h"
#include "toolkit/component.h"

namespace toolkit {

class Picture : public Component {
public:
    using Source = std::variant<raster::Image, raster::JpegPicture>;

    Picture(Form& form, raster::Rect designBox, Source source, raster::FitSwitches fit);

    // Where the picture is drawn, in device pixels; may reach past the box.
    raster::Rect drawnRect() const;
    const Source& source() const { return source_; }

    void paint(PaintContext& context) const override;
    // Where a picture without alpha is drawn within its box.
    raster::Rect opaqueArea() const override;

private:
    int pictureWidth() const;
    int pictureHeight() const;
    const raster::Image& pixels() const;

    Source source_;
    raster::FitSwitches fit_;
};

}  // namespace toolkit
