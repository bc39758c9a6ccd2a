#include "toolkit/form.h"

#include <QBackingStore>
#include <QIcon>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <utility>

#include "toolkit/guard.h"
#include "toolkit/monitor_rule.h"
#include "toolkit/qt/font.h"
#include "toolkit/qt/qstring.h"

namespace toolkit {

Form::Form(QWidget* parent) : QWidget(parent), ratio_(devicePixelRatioF()) {
    // The form paints every pixel of its client area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

Form::~Form() = default;

void Form::setCaption(StringView caption) { setWindowTitle(qt::qstring(caption)); }

void Form::setColour(raster::Pixel colour) {
    colour_ = colour;
    update();
}

void Form::setClientSize(int width, int height) {
    resize(width, height);
    // A hidden window gets its resize event only when shown; lay out for the new size now.
    relayoutAligned();
}

void Form::setIcon(const raster::Image& icon) {
    const QImage image(reinterpret_cast<const uchar*>(icon.pixels.data()), icon.width, icon.height, icon.width * 4,
                       icon.hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // copy(): a pixmap made from an image may keep pointing at the image's pixels, and these go away.
    setWindowIcon(QIcon(QPixmap::fromImage(image.copy())));
}

void Form::setFormFont(const FontRequest& request) { setFont(qt::makeFont(request, 1.0)); }

void Form::setFixedClientSize(int width, int height) {
    setFixedSize(width, height);
    relayoutAligned();
}

void Form::setStayOnTop(bool onTop) { setWindowFlag(Qt::WindowStaysOnTopHint, onTop); }

void Form::Show() {
    showIfHidden();
    if (isMinimized()) return;
    raise();
    activateWindow();
}

void Form::showIfHidden() {
    if (!isHidden()) return;
    applyMonitorRule();
    show();
}

void Form::applyMonitorRule() {
    const QWidget* other = monitorOf_ ? monitorOf_() : nullptr;
    if (!other) return;
    const QScreen* target = monitorOf(*other);
    const QScreen* current = monitorOf(*this);
    if (!target || !current) return;
    const QRect frame = frameGeometry();
    const QPoint to = placeOnMonitor(frame, current->geometry(), target->geometry());
    if (to != frame.topLeft()) move(to);
}

// A monitor of another resolution: the client area scales with the boxes on it, or the
// board would be cut on a denser monitor. Qt keeps the X window's pixels and, right after
// this event, would read the window's size back from them at the new ratio; resizing the
// native window now to the size it has gives it that size in the new monitor's pixels.
// Qt asks the window manager to resize in steps of one window pixel in the monitor's
// pixels, two at 1.5, counted from no base: an odd size there would lose a row. The steps
// start from the size the window is given instead; without a minimum of its own the
// window manager would take that size for the smallest the window may have.
void Form::followScreen() {
    const double ratio = devicePixelRatioF();
    if (ratio == ratio_) return;
    if (QWindow* handle = windowHandle()) {
        setMinimumSize(minimumSize().expandedTo({1, 1}));
        setBaseSize(size());
        handle->resize(size());
    }
    setRatio(ratio);
}

void Form::setRatio(double ratio) {
    if (ratio == ratio_) return;
    ratio_ = ratio;
    relayoutAll();
    update();
}

int Form::scaled(int designed) const { return int(std::lround(designed * ratio_)); }

raster::Rect Form::scaled(const raster::Rect& designed) const {
    return {scaled(designed.x), scaled(designed.y), scaled(designed.width), scaled(designed.height)};
}

raster::Rect Form::clientRect() const { return {0, 0, scaled(width()), scaled(height())}; }

void Form::invalidate(const raster::Rect& area) {
    if (!area.empty()) update(toLogical(area));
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
    if (top == components_.rend()) raster::fillRect(canvas, area, area, colour_);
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

bool Form::event(QEvent* event) {
    if (event->type() == QEvent::ScreenChangeInternal) followScreen();
    // Qt makes the native window of a form shown on a monitor of another ratio at that
    // ratio; only the boxes are laid out again.
    if (event->type() == QEvent::Show) setRatio(devicePixelRatioF());
    // The window system restoring a minimised window sends a spontaneous show.
    if (event->type() == QEvent::Show && !event->spontaneous() && onShow_) runGuarded(onShow_);
    return QWidget::event(event);
}

// The window's back buffer, when this paint goes to it (not to a grab or a print) and the
// form can compose into it as it stands: 32-bit pixels at the form's own ratio. Otherwise
// (a 16-bit screen, a ratio Qt scales by itself) each area is composed aside and drawn in by Qt.
QImage* Form::backBuffer() const {
    QBackingStore* store = backingStore();
    QPoint offset;
    QPaintDevice* target = redirected(&offset);
    if (!store || !target || target != store->paintDevice() || !offset.isNull()) return nullptr;
    auto* image = dynamic_cast<QImage*>(target);
    if (!image || image->devicePixelRatio() != ratio_) return nullptr;
    const QImage::Format format = image->format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied ? image : nullptr;
}

// Each rectangle of the repaint on its own: an image drawn through a clip of several
// rectangles (two clocks ticking together, a box with buttons over it) takes a slower
// path in Qt that wakes its thread pool on every tick.
void Form::paintEvent(QPaintEvent* event) {
    if (QImage* back = backBuffer()) {
        // Opaque 0xFFRRGGBB pixels are what both formats hold: the board is composed in place,
        // with no copy between it and the screen but Qt's own.
        raster::Canvas canvas(reinterpret_cast<raster::Pixel*>(back->bits()), int(back->bytesPerLine() / 4),
                              back->width(), back->height());
        for (const QRect& logical : event->region()) {
            const raster::Rect area = toDevice(logical).intersected(clientRect()).intersected(canvas.bounds());
            if (!area.empty()) compose(canvas, area);
        }
        return;
    }
    QPainter painter(this);
    for (const QRect& logical : event->region()) {
        const raster::Rect area = toDevice(logical).intersected(clientRect());
        if (area.empty()) continue;
        compose(buffer_, area);
        QImage image(reinterpret_cast<const uchar*>(buffer_.pixels.data()), area.width, area.height, area.width * 4,
                     QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio_);
        const QRectF at(area.x / ratio_, area.y / ratio_, area.width / ratio_, area.height / ratio_);
        painter.setClipRect(at);
        painter.drawImage(at.topLeft(), image);
    }
}

void Form::resizeEvent(QResizeEvent* event) {
    relayoutAligned();
    QWidget::resizeEvent(event);
}

// A click is a press and a release of the left button over the same component, inside the window.
void Form::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const auto [x, y] = devicePoint(*event);
    pressed_ = componentAt(x, y);
}

// Off the window componentAt finds no component, just as on the bare form.
void Form::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) return;
    const auto [x, y] = devicePoint(*event);
    const Component* pressed = *std::exchange(pressed_, std::nullopt);
    if (clientRect().contains(x, y) && componentAt(x, y) == pressed) clickAt(x, y);
}

// The second press of a double click starts no second click.
void Form::mouseDoubleClickEvent(QMouseEvent*) { pressed_.reset(); }

raster::Rect Form::toDevice(const QRect& logical) const {
    const int left = int(std::floor(logical.x() * ratio_));
    const int top = int(std::floor(logical.y() * ratio_));
    const int right = int(std::ceil((logical.x() + logical.width()) * ratio_));
    const int bottom = int(std::ceil((logical.y() + logical.height()) * ratio_));
    return {left, top, right - left, bottom - top};
}

QRect Form::toLogical(const raster::Rect& device) const {
    const int left = int(std::floor(device.x / ratio_));
    const int top = int(std::floor(device.y / ratio_));
    const int right = int(std::ceil(device.right() / ratio_));
    const int bottom = int(std::ceil(device.bottom() / ratio_));
    return {left, top, right - left, bottom - top};
}

std::pair<int, int> Form::devicePoint(const QMouseEvent& event) const {
    const QPointF p = event.position();
    return {int(std::floor(p.x() * ratio_)), int(std::floor(p.y() * ratio_))};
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
