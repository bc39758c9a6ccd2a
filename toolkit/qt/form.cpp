#include <QBackingStore>
#include <QIcon>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <cmath>

#include "toolkit/guard.h"
#include "toolkit/qt/font.h"
#include "toolkit/qt/form_window.h"
#include "toolkit/qt/geometry.h"
#include "toolkit/qt/qstring.h"

namespace toolkit {

Form::Form() : native_(std::make_unique<Native>(*this)) { ratio_ = native_->devicePixelRatioF(); }

Form::~Form() = default;

Form::Native::Native(Form& form) : form(form) {
    // The form paints every pixel of its client area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

Control::Control(raster::Rect designBox, std::unique_ptr<Native> native)
    : designBox_(designBox), native_(std::move(native)) {}
Control::~Control() = default;
void Control::setFocus() { native_->widget->setFocus(); }
bool Control::hasFocus() const { return native_->widget->hasFocus(); }

void Form::setCaption(StringView caption) { native_->setWindowTitle(qt::qstring(caption)); }

void Form::setClientSize(int width, int height) {
    native_->resize(width, height);
    // A hidden window gets its resize event only when shown; lay out for the new size now.
    relayoutAligned();
}

void Form::setIcon(const raster::Image& icon) {
    const QImage image(reinterpret_cast<const uchar*>(icon.pixels.data()), icon.width, icon.height, icon.width * 4,
                       icon.hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // copy(): a pixmap made from an image may keep pointing at the image's pixels, and these go away.
    native_->setWindowIcon(QIcon(QPixmap::fromImage(image.copy())));
}

void Form::setIconOf(const Form& form) { native_->setWindowIcon(form.native_->windowIcon()); }

void Form::setFormFont(const FontRequest& request) { native_->setFont(qt::makeFont(request, 1.0)); }

void Form::setFixedClientSize(int width, int height) {
    native_->setFixedSize(width, height);
    relayoutAligned();
}

void Form::setRightToLeft(bool rightToLeft) {
    native_->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
}

void Form::setTabOrder(std::initializer_list<Control*> order) {
    const Control* previous = nullptr;
    for (const Control* control : order) {
        if (previous) QWidget::setTabOrder(&qt::widget(*previous), &qt::widget(*control));
        previous = control;
    }
}

void Form::setStayOnTop(bool onTop) { native_->setWindowFlag(Qt::WindowStaysOnTopHint, onTop); }

void Form::setMonitorOf(std::function<const Form*()> form) {
    qt::setMonitorOf(*this, [form = std::move(form)]() -> const QWidget* {
        const Form* other = form ? form() : nullptr;
        return other ? &qt::widget(*other) : nullptr;
    });
}

void Form::Show() {
    showIfHidden();
    if (native_->isMinimized()) return;
    native_->raise();
    native_->activateWindow();
}

void Form::showIfHidden() {
    if (!native_->isHidden()) return;
    native_->applyMonitorRule();
    native_->show();
}

bool Form::visible() const { return native_->isVisible(); }

raster::Rect Form::clientRect() const { return {0, 0, scaled(native_->width()), scaled(native_->height())}; }

void Form::invalidate(const raster::Rect& area) {
    if (!area.empty()) native_->update(qt::qrect(toLogical(area)));
}

void Form::Native::applyMonitorRule() {
    const QWidget* other = monitorOf ? monitorOf() : nullptr;
    if (!other) return;
    const QScreen* target = qt::monitorOf(*other);
    const QScreen* current = qt::monitorOf(*this);
    if (!target || !current) return;
    const QRect frame = frameGeometry();
    const QPoint to = qt::qpoint(
        placeOnMonitor(qt::rect(frame), qt::rect(current->geometry()), qt::rect(target->geometry())));
    if (to != frame.topLeft()) move(to);
}

// Qt asks the window manager to resize in steps of one window pixel in the monitor's pixels,
// two at 1.5, counted from no base: an odd size there would lose a row. The steps start from
// the size the window is given instead; without a minimum of its own the window manager would
// take that size for the smallest the window may have.
void Form::Native::stepFromOwnSize() {
    setMinimumSize(minimumSize().expandedTo({1, 1}));
    setBaseSize(size());
}

// A monitor of another resolution: the client area scales with the boxes on it, or the
// board would be cut on a denser monitor. Qt keeps the X window's pixels and, right after
// this event, would read the window's size back from them at the new ratio; resizing the
// native window now to the size it has gives it that size in the new monitor's pixels.
void Form::Native::followScreen() {
    const double ratio = devicePixelRatioF();
    if (ratio == form.ratio_) return;
    if (QWindow* handle = windowHandle()) {
        stepFromOwnSize();
        handle->resize(size());
    }
    form.setRatio(ratio);
}

bool Form::Native::event(QEvent* event) {
    if (event->type() == QEvent::ScreenChangeInternal) followScreen();
    // Qt makes the native window of a form shown on a monitor of another ratio at that
    // ratio; only the boxes are laid out again.
    // A form first shown on a monitor of another resolution steps from its own size too; the
    // window manager reads the steps as the window is mapped, just after this event.
    if (event->type() == QEvent::Show) {
        if (!event->spontaneous() && devicePixelRatioF() != 1) stepFromOwnSize();
        form.setRatio(devicePixelRatioF());
    }
    // The window system restoring a minimised window sends a spontaneous show.
    if (event->type() == QEvent::Show && !event->spontaneous() && form.onShow_) runGuarded(form.onShow_);
    return QWidget::event(event);
}

// The window's back buffer, when this paint goes to it (not to a grab or a print) and the
// form can compose into it as it stands: 32-bit pixels at the form's own ratio. Otherwise
// (a 16-bit screen, a ratio Qt scales by itself) each area is composed aside and drawn in by Qt.
QImage* Form::Native::backBuffer() const {
    QBackingStore* store = backingStore();
    QPoint offset;
    QPaintDevice* target = redirected(&offset);
    if (!store || !target || target != store->paintDevice() || !offset.isNull()) return nullptr;
    auto* image = dynamic_cast<QImage*>(target);
    if (!image || image->devicePixelRatio() != form.ratio_) return nullptr;
    const QImage::Format format = image->format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied ? image : nullptr;
}

// Each rectangle of the repaint on its own: an image drawn through a clip of several
// rectangles (two clocks ticking together, a box with buttons over it) takes a slower
// path in Qt that wakes its thread pool on every tick.
void Form::Native::paintEvent(QPaintEvent* event) {
    if (QImage* back = backBuffer()) {
        // Opaque 0xFFRRGGBB pixels are what both formats hold: the board is composed in place,
        // with no copy between it and the screen but Qt's own.
        raster::Canvas canvas(reinterpret_cast<raster::Pixel*>(back->bits()), int(back->bytesPerLine() / 4),
                              back->width(), back->height());
        for (const QRect& logical : event->region()) {
            const raster::Rect area =
                form.toDevice(qt::rect(logical)).intersected(form.clientRect()).intersected(canvas.bounds());
            if (!area.empty()) form.compose(canvas, area);
        }
        return;
    }
    QPainter painter(this);
    const double ratio = form.ratio_;
    raster::Image& buffer = form.buffer_;
    for (const QRect& logical : event->region()) {
        const raster::Rect area = form.toDevice(qt::rect(logical)).intersected(form.clientRect());
        if (area.empty()) continue;
        form.compose(buffer, area);
        QImage image(reinterpret_cast<const uchar*>(buffer.pixels.data()), area.width, area.height, area.width * 4,
                     QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        const QRectF at(area.x / ratio, area.y / ratio, area.width / ratio, area.height / ratio);
        painter.setClipRect(at);
        painter.drawImage(at.topLeft(), image);
    }
}

void Form::Native::resizeEvent(QResizeEvent* event) {
    form.relayoutAligned();
    QWidget::resizeEvent(event);
}

void Form::Native::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const auto [x, y] = devicePoint(*event);
    form.pressAt(x, y);
}

void Form::Native::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const auto [x, y] = devicePoint(*event);
    form.releaseAt(x, y);
}

void Form::Native::mouseDoubleClickEvent(QMouseEvent*) { form.doubleClicked(); }

std::pair<int, int> Form::Native::devicePoint(const QMouseEvent& event) const {
    const QPointF p = event.position();
    return {int(std::floor(p.x() * form.ratio_)), int(std::floor(p.y() * form.ratio_))};
}

}  // namespace toolkit
