#pragma once
// A windowless component of a form: a box the form paints into its off-screen image.
// Components are not widgets; the form paints them in creation order, a later one
// over an earlier one, and gives a click to the topmost box containing the point.

#include <functional>

#include "raster/draw.h"

namespace toolkit {

class Form;

// What a component paints into: one off-screen image of the area being repainted,
// at device pixels, addressed in client-area coordinates.
struct PaintContext {
    raster::Canvas& canvas;
    raster::Rect area;
};

class Component {
public:
    // designBox is in pixels at 96 dots per inch; the form scales it to its monitor.
    Component(Form& form, raster::Rect designBox);
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // Device pixels. A box that follows what the component shows is worked out when first asked for.
    const raster::Rect& box() const {
        settleBox();
        return box_;
    }

    bool visible() const { return visible_; }
    void setVisible(bool visible);

    // A component without a click handler still catches clicks over its box.
    void setOnClick(std::function<void()> handler) { onClick_ = std::move(handler); }
    void click() const;

    // Whether the box follows the form's whole client area.
    bool alignedToClient() const { return alignClient_; }
    void setAlignClient(bool align);

    virtual void paint(PaintContext& context) const = 0;
    // Where paint() covers every pixel, whatever lay there: nothing beneath it needs drawing.
    virtual raster::Rect opaqueArea() const { return {}; }

    // The form's monitor ratio changed, or the client area did (for aligned components).
    void relayout();

protected:
    Form& form() const { return form_; }
    // Moves or resizes the box at device pixels, repainting what it covered and covers now.
    void setBox(const raster::Rect& box);
    // Called after the box was scaled: recompute whatever depends on the ratio.
    virtual void rescaled() {}
    // Brings the box up to date with what the component shows, where that is left until needed.
    virtual void settleBox() const {}

private:
    Form& form_;
    raster::Rect designBox_;
    raster::Rect box_;
    bool visible_ = true;
    bool alignClient_ = false;
    std::function<void()> onClick_;
};

}  // namespace toolkit
