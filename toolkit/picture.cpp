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

const raster::Image& Picture::shown() const {
    const raster::Rect dest = drawnRect();
    const auto* image = std::get_if<raster::Image>(&source_);
    if (image && image->width == dest.width && image->height == dest.height) return *image;
    if (scaled_.width == dest.width && scaled_.height == dest.height) return scaled_;  // or both empty
    if (image) {
        scaled_ = raster::resampled(*image, dest.width, dest.height);
    } else {
        raster::Image decoded = std::get<raster::JpegPicture>(source_).decode();
        const bool ownSize = decoded.width == dest.width && decoded.height == dest.height;
        scaled_ = ownSize ? std::move(decoded) : raster::resampled(decoded, dest.width, dest.height);
    }
    return scaled_;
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
    raster::drawScaled(context.canvas, dest, clip, shown());
}

raster::Rect Picture::opaqueArea() const {
    const raster::Image& image = shown();  // a picture that could not be decoded draws nothing
    if (image.hasAlpha || image.width == 0 || image.height == 0) return {};
    return box().intersected(drawnRect());
}

}  // namespace toolkit
