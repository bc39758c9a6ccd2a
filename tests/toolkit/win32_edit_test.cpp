// The Win32 face's edit box as Windows' own programs meet it: the characters and the mouse
// as the system delivers them, the clipboard's plain text, an input method's characters,
// and the box drawn into any device context in the system's colours.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "tests/support/form_fixture.h"
#include "tests/support/input.h"
#include "toolkit/edit.h"
#include "toolkit/win32/form_window.h"

namespace toolkit {
namespace {

using testsupport::Ctrl;
using testsupport::Key;

// The box's client area as it draws itself, a pixel an entry in 0xRRGGBB.
struct Printed {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y * width + x)] & 0xFFFFFF; }
    bool operator==(const Printed&) const = default;
};

Printed printed(const Edit& edit) {
    const HWND window = win32::window(edit);
    RECT client{};
    GetClientRect(window, &client);
    Printed image{int(client.right), int(client.bottom), {}};
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), image.width, -image.height, 1, 32, BI_RGB};
    void* bits = nullptr;
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ before = SelectObject(dc, bitmap);
    SendMessageW(window, WM_PRINTCLIENT, WPARAM(dc), PRF_CLIENT);
    GdiFlush();
    image.pixels.resize(std::size_t(image.width * image.height));
    std::memcpy(image.pixels.data(), bits, image.pixels.size() * 4);
    SelectObject(dc, before);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return image;
}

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

// An input method's characters reach the box as the system turns them into WM_CHAR.
TEST_F(Win32EditTest, AnInputMethodsCharactersAreTyped) {
    edit->setCursorPosition(9);
    for (wchar_t c : {L'ت', L'ی', L'م'}) SendMessageW(box, WM_IME_CHAR, c, 1);
    EXPECT_EQ(edit->text(), u"Home teamتیم");
}

TEST_F(Win32EditTest, DrawsItsFieldTextAndSelectionInTheSystemsColours) {
    edit->setText(u"ab");
    const Printed plain = printed(*edit);
    const int middle = plain.height / 2;
    EXPECT_EQ(plain.at(plain.width - 10, middle), rgbOf(COLOR_WINDOW)) << "the field beyond the text";
    edit->selectAll();
    const Printed selected = printed(*edit);
    int highlighted = 0;
    for (int x = 0; x < selected.width; ++x) highlighted += selected.at(x, middle) == rgbOf(COLOR_HIGHLIGHT);
    EXPECT_GT(highlighted, 4) << "the selection in the highlight colour";
    other->setFocus();
    EXPECT_EQ(printed(*edit), plain) << "a box without the keyboard shows no selection";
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
    const Printed long_ = printed(*edit);
    EXPECT_EQ(long_, printed(*other));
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
        EXPECT_EQ(printed(*edit), printed(*other)) << step.what;
    }
}

// Where a box's width holds more characters than is usual, marks over a letter taking no
// room, the line still reaches the box's left edge.
TEST_F(Win32EditTest, ALongTextOfMarkedLettersFillsTheBox) {
    String text;
    while (text.size() < 100000) text += u"x\u0301\u0302\u0303\u0304\u0306\u0307\u0308\u030A\u030B";
    edit->setText(text);
    SetFocus(nullptr);
    const Printed box = printed(*edit);
    int firstInk = box.width;
    for (int y = 4; y < box.height - 4; ++y) {  // inside the border
        for (int x = 4; x < box.width - 4; ++x) {
            if (box.at(x, y) == 0) firstInk = std::min(firstInk, x);
        }
    }
    EXPECT_LT(firstInk, 12) << "a blank at the line's left end";
}

}  // namespace
}  // namespace toolkit
