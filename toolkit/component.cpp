/*
 * Keeps a component's device-pixel box in step with its form, invalidating both the old and the
 * new box so the form repaints each.
 */
#include "toolkit/component.h"

#include "toolkit/form.h"

namespace toolkit {

Component::Component(Form& form, raster::Rect designBox)
    : form_(form), designBox_(designBox), box_(form.scaled(designBox)) {
    form_.invalidate(box_);
}

void Component::setVisible(bool visible) {
    // Setting the same visibility again queues no repaint.
    if (visible_ == visible) return;
    visible_ = visible;
    form_.invalidate(box_);
}

void Component::click() const {
    if (onClick_) onClick_();
}

void Component::setAlignClient(bool align) {
    alignClient_ = align;
    relayout();
}

void Component::relayout() {
    // rescaled() runs even when the box comes out unchanged.
    setBox(alignClient_ ? form_.clientRect() : form_.scaled(designBox_));
    rescaled();
}

void Component::setBox(const raster::Rect& box) {
    if (box == box_) return;
    form_.invalidate(box_);
    box_ = box;
    form_.invalidate(box_);
}

}  // namespace toolkit
