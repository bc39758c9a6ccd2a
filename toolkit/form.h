#pragma once
// A window whose components the form paints itself: in creation order, into one
// off-screen image of the area being repainted, which is then copied out in one go,
// so nothing on it ever flickers. Boxes are laid out at device pixels, each designed
// value scaled by the monitor's ratio to 96 dots per inch and rounded. Buttons and edit
// boxes are the window system's own controls above that surface.

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "raster/image.h"
#include "toolkit/component.h"
#include "toolkit/control.h"
#include "toolkit/font_request.h"
#include "toolkit/text.h"

namespace toolkit {

class Form {
public:
    Form();
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // Creates a component or a control on this form. Components are painted in creation
    // order; the form owns both.
    template <class T, class... Args>
    T* add(Args&&... args) {
        auto made = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T* raw = made.get();
        if constexpr (std::is_base_of_v<Component, T>) {
            components_.push_back(std::move(made));
        } else {
            controls_.push_back(std::move(made));
        }
        return raw;
    }

    // Every component, in creation order.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The window's title.
    void setCaption(StringView caption);
    void setColour(raster::Pixel colour);
    // Designed size at 96 dots per inch; the window system scales the window with its monitor.
    void setClientSize(int width, int height);
    // The window's icon, from pixels we decoded ourselves.
    void setIcon(const raster::Image& icon);
    // The icon another form has: decoded once for both windows.
    void setIconOf(const Form& form);
    // A click that no component catches.
    void setOnClick(std::function<void()> handler) { onClick_ = std::move(handler); }
    // The form's own font, which its buttons and edit boxes use.
    void setFormFont(const FontRequest& request);
    // The client area at a designed size that the window's border cannot change.
    void setFixedClientSize(int width, int height);
    // Read right to left: the controls' captions, and the edit boxes that do not say otherwise.
    void setRightToLeft(bool rightToLeft);
    // The Tab key walks the controls in this order, wrapping at both ends.
    void setTabOrder(std::initializer_list<Control*> order);

    // Above every normal window of the system: the form's style, set before its window is
    // made. A shown window would be made anew to change it.
    void setStayOnTop(bool onTop);

    // The form whose monitor this one moves to when it goes from hidden to visible.
    void setMonitorOf(std::function<const Form*()> form);
    // The shown handler: runs, through the error guard, each time the form goes from
    // hidden to visible, before it is drawn. A restore from minimised is not a show.
    void setOnShow(std::function<void()> handler) { onShow_ = std::move(handler); }
    // Showing a hidden form moves it by its monitor rule and makes it visible; then the
    // form is raised and activated. A minimised form stays minimised.
    void Show();
    // Only the first step: a hidden form made visible by its monitor rule, neither raised
    // nor activated, for a form that comes up beside another window that is to have the
    // keyboard (some window managers take a raise for a wish to have it).
    void showIfHidden();
    bool visible() const;

    double ratio() const { return ratio_; }
    // Lays everything out again for another monitor ratio. Showing the form and
    // moving it to another screen adopt the screen's ratio by themselves; a move also
    // scales the window's client area by the new ratio to the old.
    void setRatio(double ratio);
    int scaled(int designed) const;
    raster::Rect scaled(const raster::Rect& designed) const;
    raster::Rect clientRect() const;  // device pixels

    // Schedules a repaint of a device-pixel area.
    void invalidate(const raster::Rect& area);

    // Paints `area` (device pixels) of the client area into `target`, sized to the area.
    void compose(raster::Image& target, const raster::Rect& area) const;
    // Paints `area` into a canvas whose plane is the client area in device pixels.
    void compose(raster::Canvas& canvas, const raster::Rect& area) const;

    // The topmost visible component whose box contains the device pixel, or null.
    const Component* componentAt(int x, int y) const;
    // A left click at a device pixel: its component's handler, or the form's own.
    void clickAt(int x, int y) const;

    struct Native;  // the window system's window
    Native& native() const { return *native_; }

private:
    // A press and a release of the left button at device pixels make a click when both are
    // over the same component (or both over none), the release inside the client area; the
    // second press of a double click starts none.
    void pressAt(int x, int y);
    void releaseAt(int x, int y);
    void doubleClicked() { pressed_.reset(); }
    void relayoutAll();
    void relayoutAligned();
    // Between the window system's logical pixels and the form's device pixels: every pixel
    // the one touches, the other covers.
    raster::Rect toDevice(const raster::Rect& logical) const;
    raster::Rect toLogical(const raster::Rect& device) const;

    std::unique_ptr<Native> native_;  // made first, gone last: the controls are its children
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<Control>> controls_;
    raster::Pixel colour_ = raster::rgb(240, 240, 240);
    double ratio_ = 1.0;
    std::function<void()> onClick_;
    std::function<void()> onShow_;
    // Where the left button went down (null: on no component), while it is down.
    std::optional<const Component*> pressed_;
    raster::Image buffer_;  // kept between repaints so a clock tick allocates nothing
};

}  // namespace toolkit
