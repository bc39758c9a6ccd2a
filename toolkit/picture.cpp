/*
 * Draws a picture source, either decoded pixels or a JPEG, fitted into the component's box.
 * drawnRect works out the fitted rectangle from the source's own size. shown yields pixels at
 * exactly that size: first a result handed over by adoptScaled, then the source itself when it
 * already matches, else a scaling cached in scaled_ and made on demand. paint and opaqueArea both
 * go through shown.
 */
#include "toolkit/picture.h"

namespace toolkit {
namespace {

// Merges the lambdas into one callable, so std::visit picks the lambda matching the variant's
// alternative.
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

raster::Image Picture::scaled(const Source& source, int width, int height) {
    if (const auto* image = std::get_if<raster::Image>(&source)) return raster::resampled(*image, width, height);
    raster::Image decoded = std::get<raster::JpegPicture>(source).decode();
    if (decoded.width == width && decoded.height == height) return decoded;  // moved, not copied
    return raster::resampled(decoded, width, height);
}

void Picture::adoptScaled(std::future<raster::Image> pixels) { coming_ = std::move(pixels); }

const raster::Image& Picture::shown() const {
    const raster::Rect dest = drawnRect();
    if (coming_.valid()) {
        // get() consumes the future, so it is waited for only once; afterwards valid() is false
        // and later paints use scaled_.
        raster::Image pixels = coming_.get();
        if (pixels.width == dest.width && pixels.height == dest.height) scaled_ = std::move(pixels);
    }
    const auto* image = std::get_if<raster::Image>(&source_);
    // An image source already at the drawn size is returned as it is, and scaled_ is left
    // untouched.
    if (image && image->width == dest.width && image->height == dest.height) return *image;
    if (scaled_.width != dest.width || scaled_.height != dest.height)
        scaled_ = scaled(source_, dest.width, dest.height);
    return scaled_;  // or, both empty, nothing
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
    // Only what lies inside the box, the area being painted and the fitted rectangle is drawn,
    // since dest may extend beyond the box.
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
