/*
 * Scales, paints, hit-tests and turns presses into clicks for the form. Both compose overloads
 * paint visible components in creation order, starting at the topmost one that covers the whole
 * area; componentAt searches newest first, to match that order. pressAt and releaseAt pair up into
 * clickAt, which runs handlers inside runGuarded. setRatio lays every component out again and
 * repaints the whole client area.
 */
#include "toolkit/form.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "toolkit/guard.h"

namespace toolkit {

void Form::setColour(raster::Pixel colour) {
    colour_ = colour;
    invalidate(clientRect());
}

void Form::setRatio(double ratio) {
    if (ratio == ratio_) return;
    ratio_ = ratio;
    relayoutAll();
    invalidate(clientRect());
}

// Rounds to the nearest pixel: designed 13 at ratio 1.5 is 19.5, which lround takes to 20.
int Form::scaled(int designed) const { return int(std::lround(designed * ratio_)); }

raster::Rect Form::scaled(const raster::Rect& designed) const {
    return {scaled(designed.x), scaled(designed.y), scaled(designed.width), scaled(designed.height)};
}

void Form::compose(raster::Image& target, const raster::Rect& area) const {
    target.width = area.width;
    target.height = area.height;
    target.hasAlpha = false;
    target.pixels.resize(std::size_t(area.width) * std::size_t(area.height));
    raster::Canvas canvas(target, area.x, area.y);
    compose(canvas, area);
}

void Form::compose(raster::Canvas& canvas, const raster::Rect& area) const {
    PaintContext context{canvas, area};
    // Painting starts at the topmost component that covers the whole area by itself: a clock's
    // figure on its black box then costs its own pixels, not the photograph's beneath it.
    const auto covers = [&](const auto& c) { return c->visible() && c->opaqueArea().intersected(area) == area; };
    const auto top = std::find_if(components_.rbegin(), components_.rend(), covers);
    // With no covering component the background colour fills the area first; otherwise the
    // covering component paints all of it.
    if (top == components_.rend()) raster::fillRect(canvas, area, area, colour_);
    // std::prev(top.base()) turns the reverse iterator back into one at the covering component
    // itself, so painting starts with it rather than after it.
    for (auto it = top == components_.rend() ? components_.begin() : std::prev(top.base()); it != components_.end();
         ++it) {
        const auto& component = *it;
        if (component->visible() && !component->box().intersected(area).empty()) component->paint(context);
    }
}

const Component* Form::componentAt(int x, int y) const {
    for (auto it = components_.rbegin(); it != components_.rend(); ++it) {
        if ((*it)->visible() && (*it)->box().contains(x, y)) return it->get();
    }
    return nullptr;
}

void Form::clickAt(int x, int y) const {
    runGuarded([&] {
        if (const Component* component = componentAt(x, y)) {
            component->click();
        } else if (onClick_) {
            onClick_();
        }
    });
}

void Form::pressAt(int x, int y) { pressed_ = componentAt(x, y); }

// Off the window componentAt finds no component, just as on the bare form.
void Form::releaseAt(int x, int y) {
    if (!pressed_) return;
    // The press is cleared before the click is checked, so a second release with no new press
    // finds nothing.
    const Component* pressed = *std::exchange(pressed_, std::nullopt);
    if (clientRect().contains(x, y) && componentAt(x, y) == pressed) clickAt(x, y);
}

raster::Rect Form::toDevice(const raster::Rect& logical) const {
    // Near edges are floored and far edges ceiled: logical x 1, width 1 at ratio 1.5 spans 1.5 to
    // 3, giving device x 1, width 2.
    const int left = int(std::floor(logical.x * ratio_));
    const int top = int(std::floor(logical.y * ratio_));
    const int right = int(std::ceil(logical.right() * ratio_));
    const int bottom = int(std::ceil(logical.bottom() * ratio_));
    return {left, top, right - left, bottom - top};
}

raster::Rect Form::toLogical(const raster::Rect& device) const {
    const int left = int(std::floor(device.x / ratio_));
    const int top = int(std::floor(device.y / ratio_));
    const int right = int(std::ceil(device.right() / ratio_));
    const int bottom = int(std::ceil(device.bottom() / ratio_));
    return {left, top, right - left, bottom - top};
}

void Form::relayoutAll() {
    for (const auto& component : components_) component->relayout();
}

void Form::relayoutAligned() {
    for (const auto& component : components_) {
        if (component->alignedToClient()) component->relayout();
    }
}

}  // namespace toolkit
