#include "toolkit/win32/modal_box.h"

#include "toolkit/win32/form_window.h"

namespace toolkit::win32 {

BoxMeasure::BoxMeasure() : dc_(CreateCompatibleDC(nullptr)) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    font_ = CreateFontIndirectW(&metrics.lfMessageFont);
    before_ = SelectObject(dc_, font_);
}

BoxMeasure::~BoxMeasure() {
    SelectObject(dc_, before_);
    DeleteObject(font_);
    DeleteDC(dc_);
}

bool BoxMeasure::isMark(char16_t unit) const {
    WORD type = 0;
    GetStringTypeW(CT_CTYPE3, reinterpret_cast<const wchar_t*>(&unit), 1, &type);
    return type & C3_NONSPACING;
}

int BoxMeasure::width(StringView word) const {
    SIZE size{};
    GetTextExtentPoint32W(dc_, reinterpret_cast<const wchar_t*>(word.data()), int(word.size()), &size);
    return size.cx;
}

namespace {

// `word` keeping `kept` of its units around an ellipsis; neither cut splits a character.
String elided(StringView word, std::size_t kept, const BoxTextMeasure& measure) {
    const std::size_t head = characterStart(word, (kept + 1) / 2, measure);
    const std::size_t tail = characterStart(word, word.size() - kept / 2, measure);
    return String(word.substr(0, head)) + u'\u2026' + String(word.substr(tail));
}

}  // namespace

String BoxMeasure::elidedInMiddle(StringView word, int width) const {
    std::size_t fits = 0;
    for (std::size_t tooMany = word.size() + 1; tooMany - fits > 1;) {
        const std::size_t kept = (fits + tooMany) / 2;
        (this->width(elided(word, kept, *this)) <= width ? fits : tooMany) = kept;
    }
    return elided(word, fits, *this);
}

ModalScope::ModalScope() : owner_(applicationWindow()), active_(GetActiveWindow()), focus_(GetFocus()) {
    // The system's own input-method window, which every thread with windows has, is left alone.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM lParam) -> BOOL {
            wchar_t name[8];
            GetClassNameW(window, name, 8);
            if (IsWindowEnabled(window) && lstrcmpW(name, L"IME") != 0) {
                reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&disabled_));
    for (const HWND window : disabled_) EnableWindow(window, FALSE);
}

ModalScope::~ModalScope() {
    for (auto window = disabled_.rbegin(); window != disabled_.rend(); ++window) {
        if (IsWindow(*window)) EnableWindow(*window, TRUE);
    }
    // Windows hands the keyboard from a closed box to its owner, which is never shown; it
    // goes back to the form that opened the box, unless the user has gone to another program.
    if (!active_ || !IsWindowVisible(active_)) return;
    const HWND foreground = GetForegroundWindow();
    if (foreground && GetWindowThreadProcessId(foreground, nullptr) != GetCurrentThreadId()) return;
    SetForegroundWindow(active_);
    if (focus_ && IsChild(active_, focus_)) SetFocus(focus_);
}

}  // namespace toolkit::win32
