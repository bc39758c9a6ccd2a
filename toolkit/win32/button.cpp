// A button is the system's BUTTON. It clicks once on a left click and once on Space, when
// the key goes up, however long it was held; Enter, which outside a dialog the system's
// button ignores, clicks it at once, and a held Enter's repeats do not.
#include "toolkit/button.h"

#include "toolkit/guard.h"
#include "toolkit/win32/form_window.h"

namespace toolkit {
namespace {

constexpr LPARAM repeatBit = LPARAM(1) << 30;  // the key was already down

std::unique_ptr<Control::Native> makeButton(Form& form, raster::Rect designBox, StringView caption) {
    auto native = std::make_unique<Control::Native>();
    native->followsFormDirection = true;
    win32::createControl(*native, form, L"BUTTON", BS_PUSHBUTTON, 0, designBox, caption);
    return native;
}

}  // namespace

Button::Button(Form& form, raster::Rect designBox, StringView caption)
    : Control(designBox, makeButton(form, designBox, caption)) {
    native().filter = [this](UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_KEYDOWN && wParam == VK_RETURN) {
            if (!(lParam & repeatBit)) click();
            return 0;
        }
        if (message == WM_CHAR && (wParam == L'\r' || wParam == L'\n')) return 0;
        return std::nullopt;
    };
}

String Button::caption() const { return win32::windowText(native().window); }

void Button::setOnClick(std::function<void()> handler) {
    native().notified = [handler = guarded(std::move(handler))](WORD code) {
        if (code == BN_CLICKED) handler();
    };
}

void Button::click() {
    if (native().notified) native().notified(BN_CLICKED);
}

}  // namespace toolkit
