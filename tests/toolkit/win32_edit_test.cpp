// The Win32 face's edit box as Windows' own programs meet it: the characters and the mouse
// as the system delivers them, its right-click menu, the clipboard's plain text, an input
// method's characters, and the box drawn into any device context in the system's colours.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <oleacc.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "tests/support/form_fixture.h"
#include "tests/support/input.h"
#include "toolkit/edit.h"
#include "toolkit/win32/form_window.h"
#include "toolkit/win32/wide.h"

namespace toolkit {
namespace {

using testsupport::Ctrl;
using testsupport::Key;

// A pixel of the box as it draws itself, as 0xRRGGBB.
std::uint32_t rgbAt(const raster::Image& shown, int x, int y) { return shown.at(x, y) & 0xFFFFFF; }

std::uint32_t rgbOf(int systemColour) {
    const COLORREF c = GetSysColor(systemColour);
    return std::uint32_t(GetRValue(c)) << 16 | std::uint32_t(GetGValue(c)) << 8 | GetBValue(c);
}

String clipboardText() {
    String text;
    if (!OpenClipboard(nullptr)) return text;
    if (const HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const char16_t*>(GlobalLock(memory));
        GlobalUnlock(memory);
    }
    CloseClipboard();
    return text;
}

void putOnClipboard(UINT format, const void* data, std::size_t size) {
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(memory), data, size);
    GlobalUnlock(memory);
    SetClipboardData(format, memory);
}

// A popup menu as it was offered: each item's text and whether it could be chosen.
struct OfferedMenu {
    std::vector<std::pair<String, bool>> items;
};

// While a popup menu of this thread is up: reads it, then types `key`, an item's mnemonic.
struct MenuChoice {
    static inline OfferedMenu offered;
    static inline wchar_t key = 0;

    static void CALLBACK onTimer(HWND, UINT, UINT_PTR timer, DWORD) {
        const HWND menuWindow = FindWindowW(L"#32768", nullptr);
        if (!menuWindow || !IsWindowVisible(menuWindow)) return;
        KillTimer(nullptr, timer);
        const HMENU menu = HMENU(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            wchar_t text[64]{};
            if (GetMenuStringW(menu, UINT(i), text, 64, MF_BYPOSITION) == 0) continue;  // a separator
            offered.items.emplace_back(win32::string(text, wcslen(text)),
                                       !(GetMenuState(menu, UINT(i), MF_BYPOSITION) & MF_GRAYED));
        }
        PostMessageW(menuWindow, WM_CHAR, key, 1);
        PostMessageW(menuWindow, WM_KEYDOWN, VK_ESCAPE, 1);  // closes any other menu come up instead
    }
};

// Right-clicks the box, as a user does, and picks the item of `key` from its menu.
OfferedMenu rightClickAndChoose(HWND box, wchar_t key) {
    MenuChoice::offered = {};
    MenuChoice::key = key;
    SetTimer(nullptr, 0, 20, MenuChoice::onTimer);
    SendMessageW(box, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(8, 10));
    SendMessageW(box, WM_RBUTTONUP, 0, MAKELPARAM(8, 10));  // the system turns it into WM_CONTEXTMENU
    return MenuChoice::offered;
}

struct Win32EditTest : testsupport::GreyForm<300, 100> {
    Edit* edit = form.add<Edit>(raster::Rect{10, 10, 120, 23}, EditStyle{}, u"Home team");
    Edit* other = form.add<Edit>(raster::Rect{10, 40, 120, 23}, EditStyle{}, u"");
    HWND box = win32::window(*edit);
    std::vector<String> inserted;  // what each change told the handler it put in

    Win32EditTest() {
        edit->setOnChange([this](const TextChange& change) { inserted.emplace_back(change.inserted); });
        EXPECT_TRUE(testsupport::activate(form));
        edit->setFocus();
    }
    int right() const {
        RECT client{};
        GetClientRect(box, &client);
        return int(client.right);
    }
    void mouse(UINT message, int x, WPARAM buttons = 0) { SendMessageW(box, message, buttons, MAKELPARAM(x, 10)); }
};

// Windows gives a character beyond 16 bits as two WM_CHARs: the box takes it as one.
TEST_F(Win32EditTest, ACharacterTypedInTwoHalvesIsOneChange) {
    edit->setCursorPosition(9);
    testsupport::typeText(*edit, u"\U0001F3CA");
    EXPECT_EQ(edit->text(), u"Home team\U0001F3CA");
    EXPECT_EQ(inserted, std::vector<String>{u"\U0001F3CA"});
    testsupport::keyClick(*edit, Key::Backspace);
    EXPECT_EQ(edit->text(), u"Home team");
}

TEST_F(Win32EditTest, TheMousePlacesTheCaretDragsASelectionAndADoubleClickTakesAWord) {
    mouse(WM_LBUTTONDOWN, right() - 8, MK_LBUTTON);
    mouse(WM_LBUTTONUP, right() - 8);
    EXPECT_EQ(edit->cursorPosition(), 9) << "beyond the text's end: the caret at its end";
    mouse(WM_LBUTTONDOWN, 6, MK_LBUTTON);
    EXPECT_EQ(edit->cursorPosition(), 0);
    mouse(WM_MOUSEMOVE, right() - 8, MK_LBUTTON);
    mouse(WM_LBUTTONUP, right() - 8);
    EXPECT_EQ(edit->selectedText(), u"Home team");
    mouse(WM_MOUSEMOVE, 6);
    EXPECT_EQ(edit->selectedText(), u"Home team") << "a move after the release selects no more";
    mouse(WM_LBUTTONDBLCLK, 8, MK_LBUTTON);
    EXPECT_EQ(edit->selectedText(), u"Home ");
}

TEST_F(Win32EditTest, ADoubleClickTakesAWordFarWiderThanTheBoxWhole) {
    const String word(150, u'x');
    edit->setText(u"Home " + word + u" team");
    mouse(WM_LBUTTONDBLCLK, 10, MK_LBUTTON);
    EXPECT_EQ(edit->selectedText(), word + u" ");  // with the blank after it, as the system takes a word
}

TEST_F(Win32EditTest, TheClipboardCarriesPlainTextOnly) {
    testsupport::keyClick(*edit, Key::A, Ctrl);
    testsupport::keyClick(*edit, Key::X, Ctrl);
    EXPECT_EQ(clipboardText(), u"Home team");
    EXPECT_EQ(edit->text(), u"");
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    const char html[] = "<b>bold</b>";
    putOnClipboard(RegisterClipboardFormatW(L"HTML Format"), html, sizeof html);
    const char16_t plain[] = u"A\tB & <i>";
    putOnClipboard(CF_UNICODETEXT, plain, sizeof plain);
    CloseClipboard();
    other->setFocus();
    testsupport::keyClick(*other, Key::V, Ctrl);
    EXPECT_EQ(other->text(), u"A\tB & <i>");
}

// A right click gives the menu Windows' own box gives, each item offered only where it acts.
TEST_F(Win32EditTest, ARightClickGivesTheEditMenu) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    const char16_t pasted[] = u"تیم";
    putOnClipboard(CF_UNICODETEXT, pasted, sizeof pasted);
    CloseClipboard();
    edit->setCursorPosition(9);
    const OfferedMenu first = rightClickAndChoose(box, L'p');
    const std::vector<std::pair<String, bool>> expected = {{u"&Undo", false},   {u"Cu&t", false},
                                                           {u"&Copy", false},   {u"&Paste", true},
                                                           {u"&Delete", false}, {u"Select &All", true}};
    EXPECT_EQ(first.items, expected);
    EXPECT_EQ(edit->text(), u"Home teamتیم");

    const OfferedMenu second = rightClickAndChoose(box, L'a');
    EXPECT_EQ(second.items.front(), (std::pair<String, bool>{u"&Undo", true}));
    EXPECT_EQ(edit->selectedText(), u"Home teamتیم");
    const OfferedMenu third = rightClickAndChoose(box, L'd');
    EXPECT_EQ(third.items.at(1), (std::pair<String, bool>{u"Cu&t", true}));
    EXPECT_EQ(third.items.back(), (std::pair<String, bool>{u"Select &All", false}));
    EXPECT_EQ(edit->text(), u"");
    rightClickAndChoose(box, L'u');
    EXPECT_EQ(edit->text(), u"Home teamتیم");
}

// A screen reader finds the system's editable text in the box: its value is the text, which
// it can set as the operator would; the selection is read and set by the system's messages.
TEST_F(Win32EditTest, AScreenReaderReadsAndSetsItAsTheSystemsBox) {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    IAccessible* accessible = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(box, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&accessible)),
              S_OK);
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role{};
    ASSERT_EQ(accessible->get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_TEXT);
    BSTR value = nullptr;
    ASSERT_EQ(accessible->get_accValue(self, &value), S_OK);
    EXPECT_EQ(win32::string(value, SysStringLen(value)), u"Home team");
    SysFreeString(value);
    BSTR visitors = SysAllocString(L"Visitors");
    EXPECT_EQ(accessible->put_accValue(self, visitors), S_OK);
    SysFreeString(visitors);
    accessible->Release();
    CoUninitialize();
    EXPECT_EQ(edit->text(), u"Visitors");
    EXPECT_EQ(inserted, std::vector<String>{u"Visitors"}) << "the change is told as any other";

    SendMessageW(box, EM_SETSEL, 2, 5);
    EXPECT_EQ(edit->selectedText(), u"sit");
    DWORD start = 0, end = 0;
    EXPECT_EQ(SendMessageW(box, EM_GETSEL, WPARAM(&start), LPARAM(&end)), MAKELRESULT(2, 5));
    EXPECT_EQ(std::pair(start, end), std::pair(DWORD(2), DWORD(5)));
    SendMessageW(box, EM_SETSEL, 0, -1);
    EXPECT_EQ(edit->selectedText(), u"Visitors");
    SendMessageW(box, EM_SETSEL, WPARAM(-1), 3);
    EXPECT_FALSE(edit->hasSelectedText());
}

// An input method's characters reach the box as the system turns them into WM_CHAR.
TEST_F(Win32EditTest, AnInputMethodsCharactersAreTyped) {
    edit->setCursorPosition(9);
    for (wchar_t c : {L'ت', L'ی', L'م'}) SendMessageW(box, WM_IME_CHAR, c, 1);
    EXPECT_EQ(edit->text(), u"Home teamتیم");
}

TEST_F(Win32EditTest, DrawsItsFieldTextAndSelectionInTheSystemsColours) {
    edit->setText(u"ab");
    const raster::Image plain = testsupport::grab(*edit);
    const int middle = plain.height / 2;
    EXPECT_EQ(rgbAt(plain, plain.width - 10, middle), rgbOf(COLOR_WINDOW)) << "the field beyond the text";
    edit->selectAll();
    const raster::Image selected = testsupport::grab(*edit);
    int highlighted = 0;
    for (int x = 0; x < selected.width; ++x) highlighted += rgbAt(selected, x, middle) == rgbOf(COLOR_HIGHLIGHT);
    EXPECT_GT(highlighted, 4) << "the selection in the highlight colour";
    other->setFocus();
    EXPECT_EQ(testsupport::grab(*edit).pixels, plain.pixels) << "a box without the keyboard shows no selection";
}

// Only the part of a long text around the caret is laid out: its end shows as the end of a
// short text that ends alike and is too wide for the box too.
TEST_F(Win32EditTest, TheEndOfALongTextShowsAsTheEndOfAShortOne) {
    const String end = u" Home team واترپلو";
    edit->setText(String(100000, u'x') + end);
    other->setText(String(60, u'x') + end);
    testsupport::typeText(*edit, u"y");
    other->setFocus();
    testsupport::typeText(*other, u"y");
    SetFocus(nullptr);
    const raster::Image long_ = testsupport::grab(*edit);
    EXPECT_EQ(long_.pixels, testsupport::grab(*other).pixels);
    const auto ink = std::count_if(long_.pixels.begin(), long_.pixels.end(),
                                   [](std::uint32_t p) { return (p & 0xFFFFFF) == 0; });
    EXPECT_GT(ink, 10) << "the box is not blank";
}

// A caret walked through a long text shows what a short text alike around it shows, whether
// the part laid out still serves it or a new part is laid out around it, and never sticks
// at the part's edge.
TEST_F(Win32EditTest, TheCaretWalksALongTextAsAShortOne) {
    const String end = u" Home team واترپلو";
    edit->setText(String(400, u'x') + end);
    other->setText(String(50, u'x') + end);
    SetFocus(nullptr);
    const auto press = [](Key key, int times) {
        return [=](Edit& box) {
            for (int i = 0; i < times; ++i) testsupport::keyClick(box, key);
        };
    };
    const struct {
        const char* what;
        std::function<void(Edit&)> step;
        Edit::Position caret;  // in the long text
    } steps[] = {
        {"a few to the left, within the part laid out", press(Key::Left, 10), 408},
        {"on to the text's start", press(Key::Left, 408), 0},
        {"back to the right", press(Key::Right, 25), 25},
    };
    for (const auto& step : steps) {
        step.step(*edit);
        step.step(*other);
        EXPECT_EQ(edit->cursorPosition(), step.caret) << step.what;
        EXPECT_EQ(testsupport::grab(*edit).pixels, testsupport::grab(*other).pixels) << step.what;
    }
}

// Where a box's width holds more characters than is usual, marks over a letter taking no
// room, the line still reaches the box's left edge.
TEST_F(Win32EditTest, ALongTextOfMarkedLettersFillsTheBox) {
    String text;
    while (text.size() < 100000) text += u"x\u0301\u0302\u0303\u0304\u0306\u0307\u0308\u030A\u030B";
    edit->setText(text);
    SetFocus(nullptr);
    const raster::Image shown = testsupport::grab(*edit);
    int firstInk = shown.width;
    for (int y = 4; y < shown.height - 4; ++y) {  // inside the border
        for (int x = 4; x < shown.width - 4; ++x) {
            if (rgbAt(shown, x, y) == 0) firstInk = std::min(firstInk, x);
        }
    }
    EXPECT_LT(firstInk, 12) << "a blank at the line's left end";
}

}  // namespace
}  // namespace toolkit
