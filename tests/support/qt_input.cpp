/*
 * Carries out the input helpers on Qt widgets, sending the key and mouse events that Qt delivers.
 * Keys are mapped to Qt keys and modifiers, and held keys are sent as timestamped QKeyEvents.
 * Mouse positions arrive in device pixels and are divided by the form's ratio into the logical
 * points Qt expects. A control's screen image is taken from the widget's grab and copied row by
 * row into a raster image.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "tests/support/input.h"
#include "toolkit/qt/qstring.h"
#include "toolkit/qt/widgets.h"

namespace testsupport {
namespace {

Qt::Key qtKey(Key key, unsigned modifiers) {
    switch (key) {
    case Key::Space:
        return Qt::Key_Space;
    case Key::Enter:
        return Qt::Key_Return;
    case Key::Tab:
        // Shift with Tab is sent as Qt's own Backtab key, which is how Qt delivers Shift+Tab, and
        // not as Tab with a modifier.
        return modifiers & Shift ? Qt::Key_Backtab : Qt::Key_Tab;
    case Key::Escape:
        return Qt::Key_Escape;
    case Key::Home:
        return Qt::Key_Home;
    case Key::End:
        return Qt::Key_End;
    case Key::Left:
        return Qt::Key_Left;
    case Key::Right:
        return Qt::Key_Right;
    case Key::Backspace:
        return Qt::Key_Backspace;
    case Key::Delete:
        return Qt::Key_Delete;
    case Key::A:
        return Qt::Key_A;
    case Key::V:
        return Qt::Key_V;
    case Key::X:
        return Qt::Key_X;
    case Key::Z:
        return Qt::Key_Z;
    }
    return Qt::Key_unknown;
}

Qt::KeyboardModifiers qtModifiers(unsigned modifiers) {
    Qt::KeyboardModifiers result;
    if (modifiers & Shift) result |= Qt::ShiftModifier;
    if (modifiers & Ctrl) result |= Qt::ControlModifier;
    return result;
}

// Only Space and Enter carry text, so widgets that act on an event's text see them; other keys
// send an empty text.
QString keyText(Key key) { return key == Key::Space ? " " : key == Key::Enter ? "\r" : ""; }

// X stamps each key event with the server's time; a held key comes back as a release and a
// press of one instant, both marked as a repeat.
quint64 now = 1000;

void sendKey(toolkit::Control& control, QEvent::Type type, Key key, bool repeat, quint64 time) {
    // Held keys are always sent without modifiers; only keyClick passes any on.
    QKeyEvent event(type, qtKey(key, NoModifier), Qt::NoModifier, keyText(key), repeat);
    event.setTimestamp(time);
    QCoreApplication::sendEvent(&toolkit::qt::widget(control), &event);
}

QPoint logical(const toolkit::Form& form, int x, int y) {
    // The point is rounded down. With a ratio of 1.5, device pixel 10 becomes 10 / 1.5 = 6.67,
    // which is point 6.
    return {int(std::floor(x / form.ratio())), int(std::floor(y / form.ratio()))};
}

}  // namespace

bool underWine() { return false; }

bool waitUntilExposed(toolkit::Form& form) { return QTest::qWaitForWindowExposed(&toolkit::qt::widget(form)); }

void closeWindow(toolkit::Form& form) { toolkit::qt::widget(form).close(); }

void setClipboardText(toolkit::StringView text) { QGuiApplication::clipboard()->setText(toolkit::qt::qstring(text)); }

bool activate(toolkit::Form& form) {
    form.showIfHidden();
    toolkit::qt::widget(form).activateWindow();
    return QTest::qWaitForWindowActive(&toolkit::qt::widget(form));
}

void keyDown(toolkit::Control& control, Key key, bool repeat) {
    // A repeat comes 40 after the last event and a fresh press 1000 after it, so a new press is
    // never taken as part of a held key.
    now += repeat ? 40 : 1000;
    // The release sent for a repeat carries the same timestamp as the press after it, as X
    // delivers one.
    if (repeat) sendKey(control, QEvent::KeyRelease, key, true, now);
    sendKey(control, QEvent::KeyPress, key, repeat, now);
}

// The release comes 50 after the last key event, so a release is never stamped at the same moment
// as its press.
void keyUp(toolkit::Control& control, Key key) { sendKey(control, QEvent::KeyRelease, key, false, now += 50); }

void keyClick(toolkit::Control& control, Key key, unsigned modifiers) {
    QTest::keyClick(&toolkit::qt::widget(control), qtKey(key, modifiers), qtModifiers(modifiers));
}

void typeText(toolkit::Control& control, toolkit::StringView text) {
    QTest::keyClicks(&toolkit::qt::widget(control), QString::fromUtf16(text.data(), qsizetype(text.size())));
}

void clickOn(toolkit::Control& control) { QTest::mouseClick(&toolkit::qt::widget(control), Qt::LeftButton); }

void mousePress(toolkit::Form& form, int x, int y) {
    QTest::mousePress(&toolkit::qt::widget(form), Qt::LeftButton, {}, logical(form, x, y));
}

void mouseRelease(toolkit::Form& form, int x, int y) {
    QTest::mouseRelease(&toolkit::qt::widget(form), Qt::LeftButton, {}, logical(form, x, y));
}

void mouseClick(toolkit::Form& form, int x, int y) {
    QTest::mouseClick(&toolkit::qt::widget(form), Qt::LeftButton, {}, logical(form, x, y));
}

void rightClick(toolkit::Form& form, int x, int y) {
    QTest::mouseClick(&toolkit::qt::widget(form), Qt::RightButton, {}, logical(form, x, y));
}

// Qt delivers a click, then press, double click and release.
void doubleClick(toolkit::Form& form, int x, int y) {
    mouseClick(form, x, y);
    mousePress(form, x, y);
    QTest::mouseDClick(&toolkit::qt::widget(form), Qt::LeftButton, {}, logical(form, x, y));
    mouseRelease(form, x, y);
}

raster::Image grab(toolkit::Control& control) {
    // Converting to RGB32 gives each pixel four bytes with the top byte set, and scanlines are
    // read as rows of raster pixels.
    const QImage shown = toolkit::qt::widget(control).grab().toImage().convertToFormat(QImage::Format_RGB32);
    raster::Image image(shown.width(), shown.height());
    for (int y = 0; y < image.height; ++y) {
        const auto* line = reinterpret_cast<const raster::Pixel*>(shown.constScanLine(y));
        // Rows are copied one by one, so the widths of the source and target rows do not have to
        // agree.
        std::copy(line, line + image.width, image.row(y));
    }
    return image;
}

}  // namespace testsupport
