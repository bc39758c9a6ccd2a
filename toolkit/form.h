#pragma once
// A window whose components the form paints itself: in creation order, into one
// off-screen image of the area being repainted, which is then copied out in one go,
// so nothing on it ever flickers. Boxes are laid out at device pixels, each designed
// value scaled by the monitor's ratio to 96 dots per inch and rounded.

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "raster/image.h"
#include "toolkit/component.h"
#include "toolkit/font_request.h"

namespace toolkit {

class Form : public QWidget {
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // Creates a component on this form; creation order is painting order.
    template <class T, class... Args>
    T* add(Args&&... args) {
        auto component = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T* raw = component.get();
        components_.push_back(std::move(component));
        return raw;
    }

    // Every component, in creation order.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    void setColour(raster::Pixel colour);
    // Designed size at 96 dots per inch; Qt's window coordinates already scale with the monitor.
    void setClientSize(int width, int height);
    // The window's icon, from pixels we decoded ourselves.
    void setIcon(const raster::Image& icon);
    // A click that no component catches.
    void setOnClick(std::function<void()> handler) { onClick_ = std::move(handler); }
    // The form's own font, which its buttons and edit boxes use.
    void setFormFont(const FontRequest& request);
    // The client area at a designed size that the window's border cannot change.
    void setFixedClientSize(int width, int height);

    // Above every normal window of the system: the form's style, set before its window is
    // made. Qt would make a shown window anew to change it.
    void setStayOnTop(bool onTop);

    // The window whose monitor this one moves to when it goes from hidden to visible.
    void setMonitorOf(std::function<const QWidget*()> window) { monitorOf_ = std::move(window); }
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

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage* backBuffer() const;
    raster::Rect toDevice(const QRect& logical) const;
    QRect toLogical(const raster::Rect& device) const;
    std::pair<int, int> devicePoint(const QMouseEvent& event) const;
    void relayoutAll();
    void relayoutAligned();
    void applyMonitorRule();
    void followScreen();

    std::vector<std::unique_ptr<Component>> components_;
    raster::Pixel colour_ = raster::rgb(240, 240, 240);
    double ratio_ = 1.0;
    std::function<void()> onClick_;
    std::function<void()> onShow_;
    std::function<const QWidget*()> monitorOf_;
    // Where the left button went down (null: on no component), while it is down.
    std::optional<const Component*> pressed_;
    raster::Image buffer_;  // kept between repaints so a clock tick allocates nothing
};

}  // namespace toolkit
