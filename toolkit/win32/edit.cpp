// An edit box is the system's EDIT: single line, scrolled to follow the caret, no length
// limit, its one level of undo the system's own (a second undo takes the first back). Its
// change handler is told what changed: the box keeps the text it last saw, and each change
// the system reports is found against it by their common start and end.
#include "toolkit/edit.h"

#include <algorithm>
#include <utility>

#include "toolkit/guard.h"
#include "toolkit/win32/form_window.h"
#include "toolkit/win32/wide.h"

namespace toolkit {
namespace {

bool isPair(char16_t high, char16_t low) { return high >= 0xD800 && high < 0xDC00 && low >= 0xDC00 && low < 0xE000; }

struct EditNative : Control::Native {
    String text;
    std::function<void(const TextChange&)> onChange;

    // Takes in the text the system's control now holds and tells the handler what changed.
    void synchronise() {
        String now = win32::windowText(window);
        if (now == text) return;
        const std::size_t shorter = std::min(now.size(), text.size());
        const std::size_t prefix = std::size_t(std::mismatch(now.begin(), now.begin() + shorter, text.begin()).first -
                                               now.begin());
        const std::size_t suffix = std::size_t(
            std::mismatch(now.rbegin(), now.rbegin() + (shorter - prefix), text.rbegin()).first - now.rbegin());
        const String before = std::exchange(text, std::move(now));
        const TextChange change{prefix, StringView(before).substr(prefix, before.size() - prefix - suffix),
                                StringView(text).substr(prefix, text.size() - prefix - suffix)};
        if (onChange) runGuarded([&] { onChange(change); });
    }

    // Wine's EDIT takes a character beyond 16 bits for two: Backspace or Delete beside one,
    // with nothing selected, selects it whole first, and then takes the selection.
    void selectWholeCharacter(bool after) {
        DWORD start = 0, end = 0;
        SendMessageW(window, EM_GETSEL, WPARAM(&start), LPARAM(&end));
        if (start != end) return;
        const std::size_t from = after ? start : start - std::min<std::size_t>(start, 2);
        if (from + 1 >= text.size() || !isPair(text[from], text[from + 1]) || (!after && from + 2 != start)) return;
        SendMessageW(window, EM_SETSEL, from, from + 2);
    }
};

DWORD alignmentStyle(Alignment alignment) {
    switch (alignment) {
    case Alignment::Left:
        return ES_LEFT;
    case Alignment::Centre:
        return ES_CENTER;
    case Alignment::Right:
        return ES_RIGHT;
    }
    return ES_LEFT;
}

std::unique_ptr<Control::Native> makeEdit(Form& form, raster::Rect designBox, EditStyle style, StringView text) {
    auto native = std::make_unique<EditNative>();
    native->text = String(text);
    const DWORD exStyle = WS_EX_CLIENTEDGE | (style.rightToLeft ? WS_EX_RTLREADING : 0);
    win32::createControl(*native, form, L"EDIT", ES_AUTOHSCROLL | alignmentStyle(style.alignment), exStyle, designBox,
                         text);
    SendMessageW(native->window, EM_SETLIMITTEXT, 0, 0);
    SendMessageW(native->window, EM_SETSEL, 0, 0);
    native->notified = [edit = native.get()](WORD code) {
        if (code == EN_CHANGE) edit->synchronise();
    };
    native->filter = [edit = native.get()](UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        // Enter and Escape type nothing into a one-line box.
        if (message == WM_CHAR && (wParam == L'\r' || wParam == L'\n' || wParam == 0x1B)) return 0;
        if ((message == WM_CHAR && wParam == L'\b') || (message == WM_KEYDOWN && wParam == VK_DELETE))
            edit->selectWholeCharacter(wParam == VK_DELETE);
        return std::nullopt;
    };
    return native;
}

EditNative& state(const Edit& edit) { return static_cast<EditNative&>(edit.native()); }

HWND window(const Edit& edit) { return edit.native().window; }

std::pair<DWORD, DWORD> selection(const Edit& edit) {
    DWORD start = 0, end = 0;
    SendMessageW(window(edit), EM_GETSEL, WPARAM(&start), LPARAM(&end));
    return {start, end};
}

}  // namespace

Edit::Edit(Form& form, raster::Rect designBox, EditStyle style, StringView text)
    : Control(designBox, makeEdit(form, designBox, style, text)) {
    native().tabbedInto = [this] { selectAll(); };
}

void Edit::setOnChange(std::function<void(const TextChange&)> handler) { state(*this).onChange = std::move(handler); }

StringView Edit::text() const { return state(*this).text; }

void Edit::setText(StringView text) {
    if (text != state(*this).text) {
        SetWindowTextW(window(*this), win32::wide(String(text)));
        state(*this).synchronise();  // where the system sent no change for it
    }
    SendMessageW(window(*this), EM_EMPTYUNDOBUFFER, 0, 0);
    setCursorPosition(Position(text.size()));
}

Edit::Position Edit::cursorPosition() const { return Position(selection(*this).second); }

void Edit::setCursorPosition(Position position) { setSelection(position, 0); }

bool Edit::hasSelectedText() const {
    const auto [start, end] = selection(*this);
    return start != end;
}

String Edit::selectedText() const {
    const auto [start, end] = selection(*this);
    return String(StringView(state(*this).text).substr(start, end - start));
}

void Edit::setSelection(Position start, Position length) {
    const Position size = Position(state(*this).text.size());
    const Position from = std::clamp<Position>(start, 0, size);
    const Position to = std::clamp<Position>(start + length, 0, size);
    SendMessageW(window(*this), EM_SETSEL, WPARAM(from), LPARAM(to));
    SendMessageW(window(*this), EM_SCROLLCARET, 0, 0);
}

void Edit::selectAll() { SendMessageW(window(*this), EM_SETSEL, 0, -1); }

void Edit::insert(StringView text) {
    SendMessageW(window(*this), EM_REPLACESEL, TRUE, LPARAM(win32::wide(String(text))));
}

void Edit::cut() { SendMessageW(window(*this), WM_CUT, 0, 0); }

void Edit::paste() { SendMessageW(window(*this), WM_PASTE, 0, 0); }

void Edit::del() {
    if (!hasSelectedText()) {
        const std::size_t at = selection(*this).first;
        if (at >= state(*this).text.size()) return;
        state(*this).selectWholeCharacter(true);
        if (!hasSelectedText()) SendMessageW(window(*this), EM_SETSEL, at, at + 1);
    }
    SendMessageW(window(*this), WM_CLEAR, 0, 0);
}

void Edit::undo() { SendMessageW(window(*this), EM_UNDO, 0, 0); }

bool Edit::isUndoAvailable() const { return SendMessageW(window(*this), EM_CANUNDO, 0, 0) != 0; }

}  // namespace toolkit
