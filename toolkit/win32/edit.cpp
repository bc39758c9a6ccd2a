// An edit box is a window of our own class over the shared EditModel: the system's EDIT lays
// out its whole line at each keystroke (seconds with a pasted megabyte), where ours lays out
// only the part around the caret that can reach the box. It draws itself in the system's
// look: the edit box's part of the visual style (or a sunken edge without one), the
// selection in the highlight colours, the system's blinking caret.
#include <windows.h>
// After windows.h, which they need.
#include <imm.h>
#include <uxtheme.h>
#include <vsstyle.h>
#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "toolkit/edit.h"
#include "toolkit/edit_model.h"
#include "toolkit/guard.h"
#include "toolkit/win32/edit_layout.h"
#include "toolkit/win32/form_window.h"
#include "toolkit/win32/window_class.h"

namespace toolkit {
namespace {

using Position = Edit::Position;

constexpr wchar_t windowClass[] = L"toolkit.Edit";
constexpr LRESULT systemEditIndex = 0x10004;  // the system's EDIT among the classes accessibility knows

bool isHigh(wchar_t c) { return c >= 0xD800 && c < 0xDC00; }
bool isLow(wchar_t c) { return c >= 0xDC00 && c < 0xE000; }
bool held(int key) { return GetKeyState(key) < 0; }

void copyToClipboard(HWND window, StringView text) {
    if (text.empty() || !OpenClipboard(window)) return;
    EmptyClipboard();
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t))) {
        auto* units = static_cast<char16_t*>(GlobalLock(memory));
        std::memcpy(units, text.data(), text.size() * sizeof(char16_t));
        units[text.size()] = u'\0';
        GlobalUnlock(memory);
        if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
    }
    CloseClipboard();
}

// Only the clipboard's plain text is taken: a box of ours never holds markup.
String clipboardText(HWND window) {
    String text;
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(window)) return text;
    if (const HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* units = static_cast<const char16_t*>(GlobalLock(memory))) {
            const StringView all(units, GlobalSize(memory) / sizeof(char16_t));
            text.assign(all.substr(0, all.find(u'\0')));
            GlobalUnlock(memory);
        }
    }
    CloseClipboard();
    return text;
}

// Where the box is drawn, off screen first so that a keystroke never shows a blank box: a
// memory device context for the window's life, its bitmap the size of the box.
struct Canvas {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = nullptr;
    HGDIOBJ original = nullptr;

    Canvas() = default;
    ~Canvas() {
        if (bitmap) DeleteObject(SelectObject(dc, original));
        DeleteDC(dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void resize(int width, int height) {
        const HDC screen = GetDC(nullptr);
        const HBITMAP made = CreateCompatibleBitmap(screen, std::max(width, 1), std::max(height, 1));
        ReleaseDC(nullptr, screen);
        const HGDIOBJ before = SelectObject(dc, made);
        if (bitmap) {
            DeleteObject(bitmap);
        } else {
            original = before;
        }
        bitmap = made;
    }
};

struct EditNative : Control::Native {
    EditNative(EditStyle style, StringView text) : style(style), model(text) {}
    // The window goes first: what it is told on its way out still finds the box whole.
    ~EditNative() override {
        if (window) DestroyWindow(std::exchange(window, nullptr));
        if (theme) CloseThemeData(theme);
    }

    EditStyle style;
    EditModel model;
    Canvas canvas;  // before the layout, whose analysis is made in its device context
    win32::EditLayout layout{canvas.dc};
    HFONT font = HFONT(GetStockObject(DEFAULT_GUI_FONT));
    HTHEME theme = nullptr;
    // Measured when the box is sized or restyled, not at each keystroke: under Wine each call
    // that asks the server costs from 3 to 80 microseconds.
    RECT client{};
    RECT contents{};               // where the text goes
    bool focused = false;          // between WM_SETFOCUS and WM_KILLFOCUS
    std::optional<POINT> caretAt;  // where the caret and the input method were last told
    int scroll = 0;                // line x at the contents' left edge
    bool selecting = false;        // a drag of the left button
    wchar_t pendingHigh = 0;       // the first half of a character typed in two
    std::function<void(const TextChange&)> onChange;

    // At creation, and when the system's visual style changed.
    void restyled() {
        if (theme) CloseThemeData(theme);
        theme = OpenThemeData(window, L"EDIT");
        resized();
    }

    // After the box was sized, or its visual style changed: measured, and laid out again.
    void resized() {
        GetClientRect(window, &client);
        contents = client;
        if (theme) {
            GetThemeBackgroundContentRect(theme, canvas.dc, EP_EDITTEXT, ETS_NORMAL, &client, &contents);
        } else {
            InflateRect(&contents, -GetSystemMetrics(SM_CXEDGE), -GetSystemMetrics(SM_CYEDGE));
        }
        // The text keeps off the border, as in the system's own box.
        const int margin = MulDiv(2, int(GetDpiForWindow(window)), 96);
        InflateRect(&contents, -margin, 0);
        canvas.resize(int(client.right), int(client.bottom));
        layOut(true);
        moved(model.caret(), std::nullopt);
    }

    int caretWidth() const {
        DWORD width = 1;
        SystemParametersInfoW(SPI_GETCARETWIDTH, 0, &width, 0);
        return int(std::max<DWORD>(width, 1));
    }

    std::optional<int> shownAt(Position position) const {
        if (!layout.holds(position)) return std::nullopt;
        return layout.x(position) - scroll;
    }

    // Lays the text out again around the caret, `anew` after the text, the font or the box
    // changed, otherwise only where the caret left what the layout serves.
    void layOut(bool anew) {
        if (!anew && layout.serves(model.caret())) return;
        layOutAround(model.caret(), false);
    }

    // Lays out the widest part around `around`, the caret staying where it is on screen.
    void widen(Position around) {
        const std::optional<int> kept = shownAt(model.caret());
        layOutAround(around, true);
        follow(model.caret(), kept);
    }

    void layOutAround(Position around, bool widest) {
        layout.layOut(model.text(), around, int(contents.right - contents.left), font, style.rightToLeft, widest);
    }

    // Scrolls the line to the caret, keeping `keptAt` where it was on screen.
    void follow(Position keptAt, std::optional<int> keptX) {
        LineInBox line{double(contents.right - contents.left),
                       double(layout.width()),
                       layout.reachesLeftEnd(),
                       layout.reachesRightEnd(),
                       double(layout.x(model.caret())),
                       double(caretWidth())};
        if (keptX && layout.holds(keptAt)) {
            line.keptLineX = layout.x(keptAt);
            line.keptScreenX = *keptX;
        }
        scroll = int(scrollOf(line, style.alignment));
    }

    POINT lineOrigin() const {
        return {contents.left - scroll, contents.top + (contents.bottom - contents.top - layout.height()) / 2};
    }

    // A caret made anew is placed whatever was told before.
    void makeCaret() {
        CreateCaret(window, nullptr, caretWidth(), layout.height());
        caretAt.reset();
        placeCaret();
        ShowCaret(window);
    }

    // Typing at the end of a text wider than the box leaves the caret where it was on
    // screen: neither it nor the input method is told again.
    void placeCaret() {
        if (!focused) return;
        const POINT origin = lineOrigin();
        const POINT at{origin.x + layout.x(model.caret()), origin.y};
        if (caretAt && caretAt->x == at.x && caretAt->y == at.y) return;
        caretAt = at;
        SetCaretPos(at.x, at.y);
        if (const HIMC context = ImmGetContext(window)) {
            COMPOSITIONFORM form{CFS_POINT, at, {}};
            ImmSetCompositionWindow(context, &form);
            ImmReleaseContext(window, context);
        }
    }

    // After the text or the caret moved and the line was laid out: scrolled, repainted, the
    // caret shown.
    void moved(Position keptAt, std::optional<int> keptX) {
        follow(keptAt, keptX);
        InvalidateRect(window, nullptr, FALSE);
        placeCaret();
    }

    // The layout is still the one on screen: where the change began stays put, if `keep`;
    // without a change, where the caret is.
    void changed(const std::optional<TextChange>& change, bool keep = true) {
        const Position at = change ? Position(change->at) : model.caret();
        const std::optional<int> kept = keep || !change ? shownAt(at) : std::nullopt;
        layOut(change.has_value());
        moved(at, kept);
        if (change && onChange) runGuarded([&] { onChange(*change); });
    }

    void moveCaret(Position to, bool select) {
        const Position from = model.caret();
        const std::optional<int> kept = shownAt(from);
        model.moveCaret(to, select);
        layOut(false);
        moved(from, kept);
    }

    // The whole text put in by the program, or by another one through the window.
    void setText(StringView text) { changed(model.setText(text), false); }
    void replace(StringView inserted, bool typed = false) { changed(model.replaceSelection(inserted, typed)); }
    void removeSelection() { replace({}); }
    // Without a selection, first selects from the caret to `to`.
    void removeTo(Position to) {
        if (!model.hasSelection()) model.setAnchor(to);
        removeSelection();
    }

    void copy() const { copyToClipboard(window, model.selected()); }
    void cut() {
        copy();
        removeSelection();
    }
    void paste() { replace(clipboardText(window)); }
    void selectAll() {
        model.setAnchor(0);
        moveCaret(model.size(), true);
    }

    // The menu Windows' own edit box gives on a right click or the menu key, at the pointer or
    // the caret.
    void contextMenu(LPARAM at) {
        if (!focused) control->setFocus();
        POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
        if (at == -1) {
            GetCaretPos(&point);
            ClientToScreen(window, &point);
        }
        enum Item : UINT { undoItem = 1, cutItem, copyItem, pasteItem, deleteItem, selectAllItem };
        const bool selection = model.hasSelection();
        const HMENU menu = CreatePopupMenu();
        const auto add = [menu](Item item, const wchar_t* text, bool enabled) {
            AppendMenuW(menu, MF_STRING | (enabled ? 0 : MF_GRAYED), item, text);
        };
        add(undoItem, L"&Undo", model.canUndo());
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        add(cutItem, L"Cu&t", selection);
        add(copyItem, L"&Copy", selection);
        add(pasteItem, L"&Paste", IsClipboardFormatAvailable(CF_UNICODETEXT));
        add(deleteItem, L"&Delete", selection);
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        const auto [start, end] = model.selection();
        add(selectAllItem, L"Select &All", end - start < model.size());
        const UINT chosen = UINT(
            TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, point.x, point.y, 0, window, nullptr));
        DestroyMenu(menu);
        switch (chosen) {
        case undoItem:
            changed(model.undo());
            break;
        case cutItem:
            cut();
            break;
        case copyItem:
            copy();
            break;
        case pasteItem:
            paste();
            break;
        case deleteItem:
            removeSelection();
            break;
        case selectAllItem:
            selectAll();
            break;
        }
    }

    // A grapheme or a word forward or back from the caret. A word that runs on past the edge
    // of a short part laid out is looked for again in the widest part.
    Position stepped(bool forward, bool byWord) {
        const auto step = [&] {
            return forward ? layout.next(model.caret(), byWord) : layout.previous(model.caret(), byWord);
        };
        const Position to = step();
        if (!byWord || !layout.cuts(to)) return to;
        widen(model.caret());
        return step();
    }
    // To the right or the left, as the box reads.
    Position steppedOnScreen(bool rightward, bool byWord) { return stepped(rightward != style.rightToLeft, byWord); }

    EditModel::Selection wordAt(Position at) {
        const EditModel::Selection word = layout.wordAt(at);
        if (!layout.cuts(word.start) && !layout.cuts(word.end)) return word;
        widen(at);
        return layout.wordAt(at);
    }

    Position positionAt(int x) const { return layout.positionAt(x - lineOrigin().x); }

    // The whole box drawn into `target`, through the canvas.
    void draw(HDC target, const RECT& area) {
        const HDC dc = canvas.dc;
        if (theme) {
            const int state = IsWindowEnabled(window) ? (focused ? ETS_FOCUSED : ETS_NORMAL) : ETS_DISABLED;
            if (IsThemeBackgroundPartiallyTransparent(theme, EP_EDITTEXT, state))
                DrawThemeParentBackground(window, dc, &client);
            DrawThemeBackground(theme, dc, EP_EDITTEXT, state, &client, nullptr);
        } else {
            FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
            RECT edge = client;
            DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
        }
        const POINT origin = lineOrigin();
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkMode(dc, TRANSPARENT);
        layout.draw(origin.x, origin.y, contents, focused ? model.selection() : EditModel::Selection{});
        BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, dc, area.left, area.top,
               SRCCOPY);
    }

    void paint() {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window, &paint);
        draw(dc, paint.rcPaint);
        EndPaint(window, &paint);
    }

    bool keyDown(WPARAM key) {
        const bool shift = held(VK_SHIFT);
        const bool ctrl = held(VK_CONTROL) && !held(VK_MENU);  // AltGr types, it commands nothing
        switch (key) {
        case VK_LEFT:
        case VK_RIGHT: {
            const bool rightward = key == VK_RIGHT;
            // An arrow without Shift first collapses a selection to its end on that side.
            if (!shift && !ctrl && model.hasSelection()) {
                const auto [start, end] = model.selection();
                moveCaret(rightward != style.rightToLeft ? end : start, false);
            } else {
                moveCaret(steppedOnScreen(rightward, ctrl), shift);
            }
            return true;
        }
        case VK_HOME:
            moveCaret(0, shift);
            return true;
        case VK_END:
            moveCaret(model.size(), shift);
            return true;
        case VK_BACK:
            removeTo(ctrl ? stepped(false, true) : model.codePointBefore(model.caret()));
            return true;
        case VK_DELETE:
            if (shift && !ctrl) {
                cut();
            } else {
                removeTo(stepped(true, ctrl));
            }
            return true;
        case VK_INSERT:
            if (ctrl) copy();
            if (shift) paste();
            return ctrl || shift;
        }
        if (!ctrl) return false;
        switch (key) {
        case 'A':
            selectAll();
            return true;
        case 'C':
            copy();
            return true;
        case 'X':
            cut();
            return true;
        case 'V':
            paste();
            return true;
        case 'Z':
        case 'Y':
            changed(model.undo());  // one level: undoing twice redoes
            return true;
        }
        return false;
    }

    // Keys that are commands (Backspace, Enter, Escape, Ctrl+letters) come as control
    // characters too, and type nothing; a character beyond 16 bits comes in two halves.
    void character(wchar_t c) {
        if (c < 0x20 || c == 0x7F) return;
        if (isHigh(c)) {
            pendingHigh = c;
            return;
        }
        if (isLow(c) && pendingHigh) {
            const char16_t pair[] = {char16_t(std::exchange(pendingHigh, 0)), char16_t(c)};
            replace(StringView(pair, 2), true);
            return;
        }
        pendingHigh = 0;
        const char16_t unit = char16_t(c);
        replace(StringView(&unit, 1), true);
    }

    // Takes in an input method's finished text; whether there was one.
    bool composed() {
        const HIMC context = ImmGetContext(window);
        if (!context) return false;
        const LONG bytes = ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 0);
        String result(std::size_t(std::max<LONG>(bytes, 0)) / sizeof(char16_t), u'\0');
        if (!result.empty()) ImmGetCompositionStringW(context, GCS_RESULTSTR, result.data(), DWORD(bytes));
        ImmReleaseContext(window, context);
        if (result.empty()) return false;
        replace(result, true);
        return true;
    }

    void mouseMoved(int x) {
        if (!selecting) return;
        // Dragged past an edge, the selection grows a character a move, scrolling the line.
        const Position to = x < contents.left     ? steppedOnScreen(false, false)
                            : x >= contents.right ? steppedOnScreen(true, false)
                                                  : positionAt(x);
        if (to != model.caret()) moveCaret(to, true);
    }

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case WM_PAINT:
            paint();
            return 0;
        case WM_PRINTCLIENT:
            draw(HDC(wParam), client);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_SETFONT:
            font = wParam ? HFONT(wParam) : HFONT(GetStockObject(DEFAULT_GUI_FONT));
            layOut(true);
            follow(model.caret(), std::nullopt);
            if (focused) makeCaret();
            if (LOWORD(lParam)) InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_GETFONT:
            return LRESULT(font);
        case WM_SIZE:
            resized();
            return 0;
        case WM_THEMECHANGED:
            restyled();
            return 0;
        case WM_SETFOCUS:
            focused = true;
            makeCaret();
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_KILLFOCUS:
            focused = false;
            pendingHigh = 0;
            selecting = false;
            DestroyCaret();
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_SETCURSOR:
            if (LOWORD(lParam) == HTCLIENT) {
                SetCursor(LoadCursorW(nullptr, IDC_IBEAM));
                return TRUE;
            }
            break;
        case WM_KEYDOWN:
            if (keyDown(wParam)) return 0;
            break;
        case WM_CHAR:
        case WM_IME_CHAR:
            character(wchar_t(wParam));
            return 0;
        case WM_IME_COMPOSITION:
            // The composed text goes in as one edit, not a change a character.
            if ((lParam & GCS_RESULTSTR) && composed()) return 0;
            break;
        case WM_LBUTTONDOWN:
            if (!focused) control->setFocus();
            moveCaret(positionAt(GET_X_LPARAM(lParam)), wParam & MK_SHIFT);
            selecting = true;
            SetCapture(window);
            return 0;
        case WM_MOUSEMOVE:
            mouseMoved(GET_X_LPARAM(lParam));
            return 0;
        case WM_LBUTTONUP:
            selecting = false;
            if (GetCapture() == window) ReleaseCapture();
            return 0;
        case WM_CAPTURECHANGED:
            selecting = false;
            return 0;
        case WM_LBUTTONDBLCLK: {
            const EditModel::Selection word = wordAt(positionAt(GET_X_LPARAM(lParam)));
            model.setAnchor(word.start);
            moveCaret(word.end, true);
            return 0;
        }
        case WM_CONTEXTMENU:
            contextMenu(lParam);
            return 0;
        // Other programs, screen readers among them, read and set the box as they do the
        // system's box, which it tells them it is one of.
        case WM_GETOBJECT:
            if (LONG(lParam) == OBJID_QUERYCLASSNAMEIDX) return systemEditIndex;
            break;
        case WM_SETTEXT:
            setText(reinterpret_cast<const char16_t*>(lParam));
            return TRUE;
        case EM_GETSEL: {
            const auto [start, end] = model.selection();
            if (wParam) *reinterpret_cast<DWORD*>(wParam) = DWORD(start);
            if (lParam) *reinterpret_cast<DWORD*>(lParam) = DWORD(end);
            return MAKELRESULT(std::min(start, Position(0xFFFF)), std::min(end, Position(0xFFFF)));
        }
        case EM_SETSEL: {
            // A start of -1 takes the selection away; an end of -1 is the text's end.
            const Position size = model.size();
            const auto at = [size](WPARAM p) { return p == WPARAM(-1) ? size : std::min(Position(p), size); };
            const Position end = at(WPARAM(lParam));
            model.setAnchor(int(wParam) == -1 ? end : at(wParam));
            moveCaret(end, true);
            return 0;
        }
        case WM_GETTEXTLENGTH:
            return LRESULT(model.size());
        case WM_GETTEXT: {
            if (wParam == 0) return 0;
            const std::size_t size = std::min(std::size_t(model.size()), std::size_t(wParam) - 1);
            auto* into = reinterpret_cast<char16_t*>(lParam);
            std::copy_n(model.text().data(), size, into);
            into[size] = u'\0';
            return LRESULT(size);
        }
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
};

LRESULT CALLBACK editProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* native = reinterpret_cast<Control::Native*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!native || native->window != window) return DefWindowProcW(window, message, wParam, lParam);
    if (const std::optional<LRESULT> handled = win32::controlFirst(*native, message, wParam, lParam)) return *handled;
    return static_cast<EditNative*>(native)->handle(message, wParam, lParam);
}

std::unique_ptr<Control::Native> makeEdit(Form& form, raster::Rect designBox, EditStyle style, StringView text) {
    win32::registerWindowClass(windowClass, editProc, nullptr, CS_DBLCLKS);
    auto native = std::make_unique<EditNative>(style, text);
    win32::createControl(*native, form, windowClass, 0, 0, designBox, u"", win32::ClassOf::Face);
    native->restyled();
    return native;
}

EditNative& state(const Edit& edit) { return static_cast<EditNative&>(edit.native()); }

}  // namespace

Edit::Edit(Form& form, raster::Rect designBox, EditStyle style, StringView text)
    : Control(designBox, makeEdit(form, designBox, style, text)) {
    native().tabbedInto = [this] { selectAll(); };
}

void Edit::setOnChange(std::function<void(const TextChange&)> handler) { state(*this).onChange = std::move(handler); }

StringView Edit::text() const { return state(*this).model.text(); }
void Edit::setText(StringView text) { state(*this).setText(text); }

Position Edit::cursorPosition() const { return state(*this).model.caret(); }
void Edit::setCursorPosition(Position position) { state(*this).moveCaret(position, false); }
bool Edit::hasSelectedText() const { return state(*this).model.hasSelection(); }
String Edit::selectedText() const { return String(state(*this).model.selected()); }

void Edit::setSelection(Position start, Position length) {
    state(*this).model.setAnchor(start);
    state(*this).moveCaret(start + length, true);
}

void Edit::selectAll() { state(*this).selectAll(); }
void Edit::insert(StringView text) { state(*this).replace(text); }
void Edit::cut() { state(*this).cut(); }
void Edit::paste() { state(*this).paste(); }

void Edit::del() {
    EditNative& edit = state(*this);
    edit.removeTo(edit.stepped(true, false));
}

void Edit::undo() { state(*this).changed(state(*this).model.undo()); }
bool Edit::isUndoAvailable() const { return state(*this).model.canUndo(); }

}  // namespace toolkit
