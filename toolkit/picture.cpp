#include "toolkit/picture.h"

namespace toolkit {
namespace {

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

}  // namespace

Picture::Picture(Form& form, raster::Rect designBox, Source source, raster::FitSwitches fit)
    : Component(form, designBox), source_(std::move(source)), fit_(fit) {}

int Picture::pictureWidth() const {
    return std::visit(Overloaded{[](const raster::Image& image) { return image.width; },
                                 [](const raster::JpegPicture& jpeg) { return jpeg.width(); }},
                      source_);
}

int Picture::pictureHeight() const {
    return std::visit(Overloaded{[](const raster::Image& image) { return image.height; },
                                 [](const raster::JpegPicture& jpeg) { return jpeg.height(); }},
                      source_);
}

const raster::Image& Picture::pixels() const {
    return std::visit(Overloaded{[](const raster::Image& image) -> const raster::Image& { return image; },
                                 [](const raster::JpegPicture& jpeg) -> const raster::Image& { return jpeg.pixels(); }},
                      source_);
}

raster::Rect Picture::drawnRect() const {
    const raster::Rect& at = box();
    raster::Rect fitted = raster::fitPicture(pictureWidth(), pictureHeight(), at.width, at.height, fit_);
    fitted.x += at.x;
    fitted.y += at.y;
    return fitted;
}

void Picture::paint(PaintContext& context) const {
    const raster::Rect dest = drawnRect();
    const raster::Rect clip = box().intersected(context.area).intersected(dest);
    if (clip.empty()) return;
    raster::drawScaled(context.canvas, dest, clip, pixels());
}

raster::Rect Picture::opaqueArea() const {
    const raster::Image& image = pixels();  // a picture that could not be decoded draws nothing
    if (image.hasAlpha || image.width == 0 || image.height == 0) return {};
    return box().intersected(drawnRect());
}

}  // namespace toolkit
