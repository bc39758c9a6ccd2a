#pragma once
// A picture in a box, fitted by the Stretch / Proportional / Center switches and
// drawn nearest-neighbour (blended when it has alpha). It is scaled once to the size it
// is drawn at, at the first paint of that size, and a repaint copies those pixels. A JPEG
// is decoded for that and only the scaled pixels are kept; its bytes are always there to
// decode again when the size changes.

#include <future>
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

    // `source` at width x height, as a picture draws it: what a worker may make at start-up.
    static raster::Image scaled(const Source& source, int width, int height);
    // Takes the picture scaled to the size it is drawn at now, being made elsewhere: the first
    // paint waits for it. One of another size is dropped, and the paint scales the picture itself.
    void adoptScaled(std::future<raster::Image> pixels);

    void paint(PaintContext& context) const override;
    // Where a picture without alpha is drawn within its box.
    raster::Rect opaqueArea() const override;

private:
    int pictureWidth() const;
    int pictureHeight() const;
    const raster::Image& shown() const;  // the picture at the size it is drawn

    Source source_;
    raster::FitSwitches fit_;
    mutable raster::Image scaled_;               // the picture at its last drawn size, when that is not its own
    mutable std::future<raster::Image> coming_;  // what adoptScaled was given, until the first paint
};

}  // namespace toolkit
