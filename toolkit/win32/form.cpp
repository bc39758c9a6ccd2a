/*
 * Runs each form and its controls as Win32 windows. A Form owns a Native that makes a top-level
 * window owned by the application's window. formProc finds that Native again through the window's
 * user data and passes it every message through handle, which an optional hook sees first.
 * Painting composes each rectangle of the update into a DIB-section surface the Native keeps, then
 * copies their span to the screen. Controls are child windows made by createControl at their
 * design boxes scaled to the form, in its font. System-class controls are subclassed so
 * controlFirst can take Tab before they do. A DPI change sets a new ratio, remakes the font and
 * places the controls again, and the form's focus, tab order, icon and fixed size are kept in the
 * Native.
 */
#include <windows.h>
// After windows.h, which they need.
#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>

#include "toolkit/guard.h"
#include "toolkit/monitor_rule.h"
#include "toolkit/win32/font.h"
#include "toolkit/win32/form_window.h"
#include "toolkit/win32/wide.h"
#include "toolkit/win32/window_class.h"

namespace toolkit {
namespace {

constexpr wchar_t windowClass[] = L"toolkit.Form";
constexpr DWORD resizableStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
// The sizing border and maximise box are taken away, so the user can neither drag nor maximise a
// fixed form; WM_GETMINMAXINFO pins every other route to a new size.
constexpr DWORD fixedStyle = resizableStyle & ~(WS_THICKFRAME | WS_MAXIMIZEBOX);

// The Native pointer reaches WM_NCCREATE as lpCreateParams, the `this` given to CreateWindowExW,
// and is kept in the user data. Messages before that, those sent while CreateWindowExW has not yet
// returned (window still null), and those after the destructor clears the user data all go to
// DefWindowProcW.
LRESULT CALLBACK formProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* native = reinterpret_cast<Form::Native*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!native || !native->window) return DefWindowProcW(window, message, wParam, lParam);
    return native->handle(message, wParam, lParam);
}

// `data` is the Control::Native pointer registered with SetWindowSubclass in createControl.
LRESULT CALLBACK controlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto& native = *reinterpret_cast<Control::Native*>(data);
    if (const std::optional<LRESULT> handled = win32::controlFirst(native, message, wParam, lParam)) return *handled;
    return DefSubclassProc(window, message, wParam, lParam);
}

// Edges from position and size: x 10, y 20, width 30, height 40 gives left 10, top 20, right 40,
// bottom 60; rect below turns that RECT back.
RECT winRect(const raster::Rect& r) { return {r.x, r.y, r.right(), r.bottom()}; }

raster::Rect rect(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

// Sets or clears only `bits`, leaving the other extended styles as they were.
void setExStyle(HWND window, DWORD bits, bool on) {
    const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
    SetWindowLongPtrW(window, GWL_EXSTYLE, on ? exStyle | LONG_PTR(bits) : exStyle & ~LONG_PTR(bits));
}

}  // namespace

// The ratio can only be read once native_ has made the window, as it comes from that window's DPI.
Form::Form() : native_(std::make_unique<Native>(*this)) { ratio_ = native_->windowRatio(); }

Form::~Form() = default;

Form::Native::Native(Form& form) : form(form) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    // CS_DBLCLKS is what makes the window get WM_LBUTTONDBLCLK at all.
    win32::registerWindowClass(windowClass, formProc, nullptr, CS_DBLCLKS);
    window = CreateWindowExW(0, windowClass, L"", resizableStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, win32::applicationWindow(), nullptr, instance, this);
    if (!window) win32::throwLastError("a form's window could not be made");
    // One empty region, refilled by each paint through GetUpdateRgn instead of being made anew.
    updateRegion_ = CreateRectRgn(0, 0, 0, 0);
}

Form::Native::~Native() {
    // The form is going: what the window still says on its way out is not for it.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    DestroyWindow(window);
    // The surface exists only once something has been composed at a nonzero size.
    if (surface_.dc) {
        // The DC's first bitmap goes back in before the DIB section is deleted, as a bitmap still
        // selected into a DC is not deleted.
        SelectObject(surface_.dc, surface_.before);
        DeleteObject(surface_.bitmap);
        DeleteDC(surface_.dc);
    }
    DeleteObject(updateRegion_);
}

// 96 DPI is the unscaled size: 144 DPI gives 1.5.
double Form::Native::windowRatio() const { return GetDpiForWindow(window) / 96.0; }

HFONT Form::Native::font() const { return font_ ? win32::fontHandle(*font_) : nullptr; }

Control::Native::~Native() {
    // The window is null if createControl never made it.
    if (window) DestroyWindow(window);
}

Control::Control(raster::Rect designBox, std::unique_ptr<Native> native)
    : designBox_(designBox), native_(std::move(native)) {
    // The back pointer lets tab and the form's notices reach the Control from its Native.
    native_->control = this;
}
Control::~Control() = default;

void Control::setFocus() {
    SetFocus(native_->window);
    // Recorded so WM_SETFOCUS on the form can hand the keyboard back here.
    native_->form->native().lastFocus = native_->window;
}

bool Control::hasFocus() const { return GetFocus() == native_->window; }

// Tab and Shift+Tab walk the form's order, which outside a dialog no system control does.
std::optional<LRESULT> win32::controlFirst(Control::Native& native, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN && wParam == VK_TAB) {
        // GetKeyState's high bit, which makes the value negative, says Shift is down; returning 0
        // keeps the key from the control.
        native.form->native().tab(*native.control, GetKeyState(VK_SHIFT) < 0);
        return 0;
    }
    // The character TranslateMessage makes from that Tab is swallowed too, so an edit box does not
    // take it.
    if (message == WM_CHAR && wParam == L'\t') return 0;
    // A filter's empty result passes the message on to the system's control.
    if (native.filter) return native.filter(message, wParam, lParam);
    return std::nullopt;
}

void win32::createControl(Control::Native& native, Form& form, const wchar_t* className, DWORD style, DWORD exStyle,
                          raster::Rect designBox, StringView text, ClassOf classOf) {
    // Initialised once per process, before the first control is made.
    static const bool commonControls = [] {
        const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
        return InitCommonControlsEx(&classes);
    }();
    (void)commonControls;
    native.form = &form;
    if (native.followsFormDirection && form.native().rightToLeft) exStyle |= WS_EX_RTLREADING;
    const raster::Rect at = form.scaled(designBox);
    native.window = CreateWindowExW(exStyle, className, wide(String(text)), WS_CHILD | WS_VISIBLE | WS_TABSTOP | style,
                                    at.x, at.y, at.width, at.height, form.native().window, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
    if (!native.window) throwLastError("a control's window could not be made");
    // Lets the form's WM_COMMAND and WM_NOTIFY handling find this Native from the sender's window.
    SetWindowLongPtrW(native.window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&native));
    // A control of the face's own class calls controlFirst from its own window procedure instead.
    if (classOf == ClassOf::System)
        SetWindowSubclass(native.window, controlProc, 0, reinterpret_cast<DWORD_PTR>(&native));
    // FALSE: the control is new, so nothing is redrawn.
    if (const HFONT font = form.native().font()) SendMessageW(native.window, WM_SETFONT, WPARAM(font), FALSE);
}

String win32::windowText(HWND window) {
    // One unit more than the length for the terminator GetWindowTextW writes, then cut to the
    // count it copied.
    String text(std::size_t(GetWindowTextLengthW(window)) + 1, u'\0');
    text.resize(std::size_t(GetWindowTextW(window, wide(text), int(text.size()))));
    return text;
}

void Form::setCaption(StringView caption) { SetWindowTextW(native_->window, win32::wide(String(caption))); }

void Form::setClientSize(int width, int height) { native_->resizeClient(scaled(width), scaled(height)); }

SIZE Form::Native::outerSize(int width, int height) const {
    RECT outer{0, 0, width, height};
    // Adds the frame and caption for the window's present styles and DPI; FALSE says it has no
    // menu.
    AdjustWindowRectExForDpi(&outer, DWORD(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                             DWORD(GetWindowLongPtrW(window, GWL_EXSTYLE)), GetDpiForWindow(window));
    return {outer.right - outer.left, outer.bottom - outer.top};
}

void Form::Native::resizeClient(int width, int height) {
    const SIZE outer = outerSize(width, height);
    SetWindowPos(window, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The system scales the one image to every size it shows; the mask is clear, as the colour
// image's alpha says what shows.
void Form::setIcon(const raster::Image& icon) {
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = icon.width;
    // A negative height makes the rows top-down, so the image's pixels copy in order.
    header.bV5Height = -icon.height;
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    const HDC screen = GetDC(nullptr);
    const HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits,
                                            nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (!colour) win32::throwLastError("the window's icon could not be made");
    std::copy(icon.pixels.begin(), icon.pixels.end(), static_cast<raster::Pixel*>(bits));
    // A monochrome bitmap's rows are padded to 16-bit words: 20 pixels wide takes (20 + 15) / 16 =
    // 2 words a row, all zero.
    const std::vector<std::uint16_t> clear(std::size_t((icon.width + 15) / 16) * std::size_t(icon.height), 0);
    const HBITMAP mask = CreateBitmap(icon.width, icon.height, 1, 1, clear.data());
    ICONINFO info{TRUE, 0, 0, mask, colour};
    const HICON handle = CreateIconIndirect(&info);
    // The icon was made from these bitmaps, and they are freed whether or not that worked.
    DeleteObject(mask);
    DeleteObject(colour);
    if (!handle) win32::throwLastError("the window's icon could not be made");
    // Held by a shared pointer with DestroyIcon as its deleter, so setIconOf can share one icon,
    // destroyed when the last form drops it.
    native_->icon_.reset(handle, DestroyIcon);
    SendMessageW(native_->window, WM_SETICON, ICON_BIG, LPARAM(handle));
    SendMessageW(native_->window, WM_SETICON, ICON_SMALL, LPARAM(handle));
}

void Form::setIconOf(const Form& form) {
    native_->icon_ = form.native_->icon_;
    SendMessageW(native_->window, WM_SETICON, ICON_BIG, LPARAM(native_->icon_.get()));
    SendMessageW(native_->window, WM_SETICON, ICON_SMALL, LPARAM(native_->icon_.get()));
}

void Form::setFormFont(const FontRequest& request) {
    native_->fontRequest_ = request;
    // The request is kept so placeControls can remake the font at a later ratio.
    native_->font_.emplace(request, ratio_);
    for (const auto& control : controls_)
        SendMessageW(control->native().window, WM_SETFONT, WPARAM(native_->font()), TRUE);
}

void Form::setFixedClientSize(int width, int height) {
    native_->fixedClient_ = {width, height};
    // The whole style is replaced; SWP_FRAMECHANGED makes the system recompute the frame, so
    // outerSize then measures the new one.
    SetWindowLongPtrW(native_->window, GWL_STYLE, fixedStyle);
    SetWindowPos(native_->window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // Set after the style changes, so the outer size is worked out for the new frame.
    setClientSize(width, height);
}

void Form::setRightToLeft(bool rightToLeft) {
    native_->rightToLeft = rightToLeft;
    for (const auto& control : controls_) {
        if (!control->native().followsFormDirection) continue;
        setExStyle(control->native().window, WS_EX_RTLREADING, rightToLeft);
        // Redrawn with a wipe, as the caption's reading order changed.
        InvalidateRect(control->native().window, nullptr, TRUE);
    }
}

// Replaces any earlier order; an empty list falls back to creation order.
void Form::setTabOrder(std::initializer_list<Control*> order) { native_->tabOrder_.assign(order); }

// Without an order of its own, the form's controls are walked in creation order.
void Form::Native::tab(const Control& from, bool backwards) {
    // A copy, so the creation-order fallback never lands in tabOrder_.
    std::vector<Control*> order = tabOrder_;
    if (order.empty()) {
        for (const auto& control : form.controls_) order.push_back(control.get());
    }
    if (order.empty()) return;
    const auto at = std::find(order.begin(), order.end(), &from);
    const std::size_t size = order.size();
    std::size_t next = 0;
    // A control missing from the order sends the keyboard to the first one. With three controls,
    // backwards from index 0 gives (0 + 3 - 1) % 3 = 2, and forwards from 2 gives 0.
    if (at != order.end()) {
        const std::size_t index = std::size_t(at - order.begin());
        next = backwards ? (index + size - 1) % size : (index + 1) % size;
    }
    Control& to = *order[next];
    to.setFocus();
    // Only a move by Tab or Shift+Tab calls tabbedInto; a click does not come through here.
    if (to.native().tabbedInto) to.native().tabbedInto();
}

void Form::setStayOnTop(bool onTop) {
    // Only the z-order changes: the position, size and activation stay.
    SetWindowPos(native_->window, onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Form::setMonitorOf(std::function<const Form*()> form) {
    win32::setMonitorOf(*this, [form = std::move(form)]() -> HWND {
        // An empty function or a null form gives no window, and applyMonitorRule then leaves the
        // form where it is.
        const Form* other = form ? form() : nullptr;
        return other ? other->native().window : nullptr;
    });
}

void Form::Show() {
    showIfHidden();
    // A minimised form stays minimised and is not brought forward.
    if (IsIconic(native_->window)) return;
    SetWindowPos(native_->window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(native_->window);
}

void Form::showIfHidden() {
    if (IsWindowVisible(native_->window)) return;
    // Moved before it is shown, so it never appears on the old monitor first.
    native_->applyMonitorRule();
    // Shown without being activated; Show activates separately.
    ShowWindow(native_->window, SW_SHOWNA);
}

bool Form::visible() const { return IsWindowVisible(native_->window); }

raster::Rect Form::clientRect() const {
    RECT client{};
    GetClientRect(native_->window, &client);
    return rect(client);
}

void Form::invalidate(const raster::Rect& area) {
    if (area.empty()) return;
    const RECT r = winRect(area);
    // FALSE: nothing is wiped, as the form paints every pixel itself.
    InvalidateRect(native_->window, &r, FALSE);
}

void Form::Native::applyMonitorRule() {
    const HWND other = monitorOf ? monitorOf() : nullptr;
    if (!other) return;
    MONITORINFO target{sizeof target}, current{sizeof current};
    // If either monitor cannot be read, the window stays where it is.
    if (!GetMonitorInfoW(MonitorFromWindow(other, MONITOR_DEFAULTTONEAREST), &target) ||
        !GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &current))
        return;
    RECT frame{};
    GetWindowRect(window, &frame);
    const Point to = placeOnMonitor(rect(frame), rect(current.rcMonitor), rect(target.rcMonitor));
    // The window moves only if placeOnMonitor gives another position.
    if (to.x != frame.left || to.y != frame.top)
        SetWindowPos(window, nullptr, to.x, to.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::Native::composeSurface(const raster::Rect& area) {
    const raster::Rect client = form.clientRect();
    // The bitmap is remade only when the client size changes; at 0 by 0 before any surface, none
    // is made, and the area clipped below is empty.
    if (surface_.width != client.width || surface_.height != client.height) {
        if (surface_.dc) {
            SelectObject(surface_.dc, surface_.before);
            DeleteObject(surface_.bitmap);
        } else {
            // The DC is made once and kept across resizes.
            surface_.dc = CreateCompatibleDC(nullptr);
        }
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), client.width, -client.height, 1, 32, BI_RGB};
        void* bits = nullptr;
        surface_.bitmap = CreateDIBSection(surface_.dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!surface_.bitmap) win32::throwLastError("a form's surface could not be made");
        surface_.before = SelectObject(surface_.dc, surface_.bitmap);
        surface_.bits = static_cast<raster::Pixel*>(bits);
        surface_.width = client.width;
        surface_.height = client.height;
    }
    raster::Canvas canvas(surface_.bits, surface_.width, surface_.width, surface_.height);
    // Only the part of the area inside the client area is composed.
    const raster::Rect inside = area.intersected(client);
    if (!inside.empty()) form.compose(canvas, inside);
}

// Each rectangle of the update is composed on its own, then the area they span goes to the
// screen in one copy, which the update region clips: a clock's tick allocates nothing.
void Form::Native::paint() {
    // Read before BeginPaint, which validates the window and so empties the update region.
    GetUpdateRgn(window, updateRegion_, FALSE);
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    // Called with no buffer, it returns the byte count the region's data needs.
    const DWORD size = GetRegionData(updateRegion_, 0, nullptr);
    if (regionData_.size() < size) regionData_.resize(size);
    const auto* data = reinterpret_cast<const RGNDATA*>(regionData_.data());
    // Without the region's rectangles, the bounding rectangle of the paint is composed as one.
    if (size && GetRegionData(updateRegion_, size, reinterpret_cast<RGNDATA*>(regionData_.data()))) {
        const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
        for (DWORD i = 0; i < data->rdh.nCount; ++i) composeSurface(rect(rects[i]));
    } else {
        composeSurface(rect(paint.rcPaint));
    }
    const raster::Rect area = rect(paint.rcPaint);
    // The DC from BeginPaint clips to the update region, so the one copy of the span changes no
    // pixel outside it.
    if (surface_.dc && !area.empty())
        BitBlt(dc, area.x, area.y, area.width, area.height, surface_.dc, area.x, area.y, SRCCOPY);
    EndPaint(window, &paint);
}

// A themed control draws its form's surface behind its rounded corners from here.
void Form::Native::printClient(HDC dc) {
    RECT clip{};
    // Nothing of the DC can be drawn: nothing is composed.
    if (GetClipBox(dc, &clip) == NULLREGION) return;
    const raster::Rect area = rect(clip).intersected(form.clientRect());
    composeSurface(area);
    if (surface_.dc && !area.empty())
        BitBlt(dc, area.x, area.y, area.width, area.height, surface_.dc, area.x, area.y, SRCCOPY);
}

// A right-to-left form's button reads its caption right to left, "1+" as "+1". Windows' BUTTON
// does so from WS_EX_RTLREADING; Wine's ignores the style, so the DC it draws the caption in is
// set to read right to left as well, at the custom-draw notice both send before they draw it.
void Form::Native::readCaptionInFormDirection(const NMHDR& notice) const {
    if (notice.code != NM_CUSTOMDRAW || !rightToLeft) return;
    const auto& draw = reinterpret_cast<const NMCUSTOMDRAW&>(notice);
    // A sender without user data gives null and is left as it is.
    const auto* control = reinterpret_cast<const Control::Native*>(GetWindowLongPtrW(notice.hwndFrom, GWLP_USERDATA));
    // Only at the pre-paint stage, before the caption is drawn.
    if (draw.dwDrawStage == CDDS_PREPAINT && control && control->followsFormDirection)
        SetTextAlign(draw.hdc, GetTextAlign(draw.hdc) | TA_RTLREADING);
}

// Controls are placed anew at each ratio, in a font made for it.
void Form::Native::placeControls() {
    // With no requested font the controls keep theirs and are only moved.
    if (fontRequest_) font_.emplace(*fontRequest_, form.ratio_);
    for (const auto& control : form.controls_) {
        const raster::Rect at = form.scaled(control->designBox());
        SetWindowPos(control->native().window, nullptr, at.x, at.y, at.width, at.height, SWP_NOZORDER | SWP_NOACTIVATE);
        if (font_) SendMessageW(control->native().window, WM_SETFONT, WPARAM(font()), TRUE);
    }
}

void Form::Native::followRatio(double ratio) {
    // Nothing is laid out again while the ratio is unchanged.
    if (ratio == form.ratio_) return;
    form.setRatio(ratio);
    placeControls();
}

void Form::Native::followDpi(UINT dpi, const RECT& suggested) {
    // 120 DPI gives a ratio of 1.25.
    followRatio(dpi / 96.0);
    // The rectangle the system suggests for the new DPI is taken as given.
    SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT Form::Native::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    if (hook) {
        if (const std::optional<LRESULT> handled = hook(message, wParam, lParam)) return *handled;
    }
    switch (message) {
    case WM_ERASEBKGND:
        return 1;  // the form paints every pixel itself: nothing is wiped first
    case WM_PAINT:
        paint();
        return 0;
    case WM_PRINTCLIENT:
        printClient(HDC(wParam));
        return 0;
    case WM_SIZE:
        // The form lays out again at each new size of its window.
        form.relayoutAligned();
        return 0;
    case WM_LBUTTONDOWN:
        // Captured so the release still arrives when the button is let go outside the window.
        SetCapture(window);
        form.pressAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == window) ReleaseCapture();
        form.releaseAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_LBUTTONDBLCLK:
        form.doubleClicked();
        return 0;
    case WM_COMMAND:
        if (lParam) {
            // lParam is the sending control's window; it is zero for menus and accelerators.
            // HIWORD(wParam) is the notification code.
            auto* control = reinterpret_cast<Control::Native*>(GetWindowLongPtrW(HWND(lParam), GWLP_USERDATA));
            if (control && control->notified) control->notified(HIWORD(wParam));
        }
        return 0;
    case WM_SHOWWINDOW:
        // Shown by ShowWindow, not brought back with a restored owner: a show of the form,
        // which runs before its first paint.
        if (wParam && lParam == 0) {
            // The DPI read now may differ from the one read when the window was made.
            followRatio(windowRatio());
            if (form.onShow_) runGuarded(form.onShow_);
        }
        // The message still goes on to DefWindowProcW.
        break;
    case WM_NOTIFY:
        // Only the pre-paint DC is changed; the notice still goes on to DefWindowProcW.
        readCaptionInFormDirection(*reinterpret_cast<const NMHDR*>(lParam));
        break;
    case WM_DPICHANGED:
        // HIWORD(wParam) is the new vertical DPI.
        followDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_GETMINMAXINFO:
        // A fixed form keeps its size however it is asked for another: a maximise, a new
        // size set on its window.
        if (fixedClient_) {
            const SIZE outer = outerSize(form.scaled(fixedClient_->cx), form.scaled(fixedClient_->cy));
            auto& limits = *reinterpret_cast<MINMAXINFO*>(lParam);
            // Smallest and largest tracking size and maximised size are all the scaled fixed size
            // with its frame.
            limits.ptMinTrackSize = limits.ptMaxTrackSize = limits.ptMaxSize = {outer.cx, outer.cy};
            return 0;
        }
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            // The focused child is kept as the form is left.
            if (focus && IsChild(window, focus)) lastFocus = focus;
        }
        break;
    case WM_SETFOCUS:
        // Coming back to the form gives the keyboard back to the control that had it.
        if (lastFocus && IsWindow(lastFocus) && IsChild(window, lastFocus)) {
            SetFocus(lastFocus);
            return 0;
        }
        break;
    case WM_CLOSE:
        ShowWindow(window, SW_HIDE);  // closing a form hides it; the arrangement's hook decides more
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace toolkit
