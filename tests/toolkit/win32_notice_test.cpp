#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <optional>
#include <vector>

#include "tests/toolkit/win32_windows.h"
#include "toolkit/application.h"
#include "toolkit/application_title.h"
#include "toolkit/message_box.h"
#include "toolkit/monitor_rule.h"
#include "toolkit/timer.h"
#include "toolkit/win32/form_window.h"

namespace toolkit {
namespace {

using testsupport::win32::threadWindows;
using testsupport::win32::windowText;

// The program's hidden window, and two windows it owns as it owns the forms, the second
// one active as the panel is when one of its buttons opens a box.
struct Win32Boxes : ::testing::Test {
    Win32Boxes() {
        for (HWND& window : forms) {
            window = CreateWindowExW(0, L"Static", L"form", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 100, 300, 200,
                                     win32::applicationWindow(), nullptr, GetModuleHandleW(nullptr), nullptr);
        }
        SetForegroundWindow(forms[1]);
        SetActiveWindow(forms[1]);
    }
    ~Win32Boxes() override {
        for (HWND window : forms) DestroyWindow(window);
    }

    // Runs `open` with a clock ticking; each tick hands the box open at the time to `look`,
    // which says whether it is done with it. The clock closes a box that stays open
    // regardless, so that a box that does not close as asked fails the test rather than hangs it.
    void whileOpen(const std::function<void()>& open, const std::function<bool(HWND box)>& look) {
        Timer clock;
        clock.setOnTimer([&] {
            ++ticks;
            const std::vector<HWND> boxes = threadWindows(L"#32770");
            if (boxes.size() != 1) return;
            if (look(boxes.front()) && ticks < 5) return;
            PostMessageW(boxes.front(), WM_COMMAND, IDOK, 0);
            forcedClosed = true;
        });
        clock.setEnabled(true);
        open();
    }

    int argc = 1;
    char name[14] = "toolkit_tests";
    char* argv[2] = {name, nullptr};
    Application application{argc, argv, {"marvolt", "1.0.0.0", ""}};
    HWND forms[2] = {};
    int ticks = 0;
    bool forcedClosed = false;
};

raster::Rect rect(const RECT& r) { return {int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top)}; }

// The control of the box that has the keyboard, for keys to be sent to as a user types them.
HWND keyboardIn(HWND box) {
    const HWND focus = GetFocus();
    return focus && IsChild(box, focus) ? focus : box;
}

TEST_F(Win32Boxes, TheNoticeShowsItsTextUnderTheTitleWithOneOkAndNoIconCentredOnTheMonitor) {
    struct Seen {
        String caption;
        std::vector<String> buttons, texts;
        bool icon = false;
        RECT frame{};
    };
    std::optional<Seen> seen;
    const String text = u"Zendar  \u062A\u0645\u0627\u0633 0912";
    whileOpen([&] { showNotice(text); },
              [&](HWND box) {
                  Seen s{windowText(box)};
                  GetWindowRect(box, &s.frame);
                  EnumChildWindows(
                      box,
                      [](HWND child, LPARAM lParam) -> BOOL {
                          auto& s = *reinterpret_cast<Seen*>(lParam);
                          wchar_t name[16];
                          GetClassNameW(child, name, 16);
                          if (lstrcmpiW(name, L"Button") == 0) s.buttons.push_back(windowText(child));
                          if (lstrcmpiW(name, L"Static") != 0) return TRUE;
                          if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) s.icon = true;
                          if (GetWindowTextLengthW(child) > 0) s.texts.push_back(windowText(child));
                          return TRUE;
                      },
                      reinterpret_cast<LPARAM>(&s));
                  seen = s;
                  return false;
              });
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->caption, applicationTitle());
    EXPECT_EQ(seen->buttons, std::vector<String>{u"OK"});
    EXPECT_EQ(seen->texts, std::vector<String>{text});
    EXPECT_FALSE(seen->icon);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(forms[1], MONITOR_DEFAULTTONEAREST), &monitor);
    const raster::Rect frame = rect(seen->frame);
    const Point centred = centredIn(rect(monitor.rcWork), frame.width, frame.height);
    EXPECT_EQ(frame.x, centred.x);
    EXPECT_EQ(frame.y, centred.y);
}

// Esc, the close button and "OK" each close it, and the clocks tick while it is open.
TEST_F(Win32Boxes, TheNoticeClosesByEscTheCloseButtonAndOk) {
    const struct {
        const char* way;
        std::function<void(HWND box)> close;
    } ways[] = {
        {"Esc",
         [](HWND box) {
             PostMessageW(keyboardIn(box), WM_KEYDOWN, VK_ESCAPE, 1);
             PostMessageW(keyboardIn(box), WM_KEYUP, VK_ESCAPE, 0xC0000001);
         }},
        {"the close button", [](HWND box) { PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"Enter on OK",
         [](HWND box) {
             PostMessageW(keyboardIn(box), WM_KEYDOWN, VK_RETURN, 1);
             PostMessageW(keyboardIn(box), WM_KEYUP, VK_RETURN, 0xC0000001);
         }},
    };
    for (const auto& way : ways) {
        ticks = 0;
        forcedClosed = false;
        bool asked = false;
        whileOpen([] { showNotice(u"Zendar"); },
                  [&](HWND box) {
                      if (!std::exchange(asked, true)) way.close(box);
                      return true;
                  });
        EXPECT_TRUE(asked) << way.way;
        EXPECT_FALSE(forcedClosed) << way.way << " did not close the notice";
    }
}

// Neither form takes input while a box is open, and each is told so, as the window
// arrangement learns that a box is open; the box belongs to the program's hidden window, as
// the forms do. Afterwards the form that opened it has the keyboard again.
TEST_F(Win32Boxes, EachBoxBlocksBothFormsWhileOpenAndGivesTheKeyboardBack) {
    const struct {
        const char* box;
        std::function<void()> open;
    } boxes[] = {
        {"the notice", [] { showNotice(u"Zendar"); }},
        {"the error box", [] { showErrorBox(u"'x' is not a valid integer value."); }},
    };
    for (const auto& box : boxes) {
        ticks = 0;
        std::optional<bool> enabledInside[2];
        HWND owner = nullptr;
        whileOpen(box.open, [&](HWND open) {
            for (int i = 0; i < 2; ++i) enabledInside[i] = IsWindowEnabled(forms[i]) != FALSE;
            owner = GetWindow(open, GW_OWNER);
            return false;
        });
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(enabledInside[i]) << box.box;
            EXPECT_FALSE(*enabledInside[i]) << box.box << ": form " << i << " takes input";
            EXPECT_TRUE(IsWindowEnabled(forms[i])) << box.box << ": form " << i << " stays blocked";
        }
        EXPECT_EQ(owner, win32::applicationWindow()) << box.box;
        EXPECT_EQ(GetActiveWindow(), forms[1]) << box.box;
    }
}

}  // namespace
}  // namespace toolkit
