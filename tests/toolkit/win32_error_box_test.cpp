/*
 * Checks the message box runGuarded shows when a handler throws: a std::exception's text with a
 * full stop added, or "Unknown error." for anything else, under the application title with a stop
 * icon and a single OK. A Timer runs while the box is open, since the box's modal loop keeps
 * dispatching this thread's messages. Each tick finds the box among the thread's dialog windows,
 * reads it, and posts IDOK, so runGuarded returns.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "tests/toolkit/win32_windows.h"
#include "toolkit/application_title.h"
#include "toolkit/guard.h"
#include "toolkit/timer.h"

namespace toolkit {
namespace {

using testsupport::win32::threadWindows;
using testsupport::win32::windowText;

// What a user sees of a message box.
struct SeenBox {
    String caption;
    String text;
    int buttons = 0;
    String button;
    bool stopIcon = false;
};

// Walks the box's child windows: every Button is counted and the last one's text kept, a Static
// with the icon style is compared with the system's error icon, and any other Static gives the
// message.
SeenBox seen(HWND box) {
    SeenBox result{windowText(box)};
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[16];
        GetClassNameW(child, name, 16);
        if (lstrcmpiW(name, L"Button") == 0) {
            ++result.buttons;
            result.button = windowText(child);
        } else if (lstrcmpiW(name, L"Static") == 0 && (GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
            result.stopIcon = HICON(SendMessageW(child, STM_GETICON, 0, 0)) == LoadIconW(nullptr, IDI_ERROR);
        } else if (lstrcmpiW(name, L"Static") == 0) {
            result.text = windowText(child);
        }
    }
    return result;
}

// A clock keeps ticking while the box is open; its first tick reads the box and closes it.
TEST(Win32ErrorBox, ShowsWhatAHandlerThrewWithTheTitleAStopIconAndOneOk) {
    const std::string longValue(600, '7');
    const struct {
        const char* what;
        std::function<void()> fail;
        String begins, ends;
    } errors[] = {
        {"a std::exception", [] { throw std::runtime_error("'x' is not a valid integer value"); },
         u"'x' is not a valid integer value.", u"'x' is not a valid integer value."},
        {"anything else", [] { throw 42; }, u"Unknown error.", u"Unknown error."},
        {"a long value", [&] { throw std::runtime_error("'" + longValue + "' is not a valid integer value"); }, u"'7",
         u"7' is not a valid integer value."},
    };
    for (const auto& e : errors) {
        Timer clock;
        int ticks = 0;
        std::optional<SeenBox> box;
        clock.setOnTimer([&] {
            ++ticks;
            // A tick that finds no dialog, or more than one, records nothing and leaves the box
            // open.
            const std::vector<HWND> boxes = threadWindows(L"#32770");
            if (boxes.size() != 1) return;
            box = seen(boxes.front());
            PostMessageW(boxes.front(), WM_COMMAND, IDOK, 0);
        });
        clock.setEnabled(true);
        runGuarded(e.fail);
        // Exactly one tick: the box was already up at the first tick, and posting IDOK ended
        // runGuarded before a second.
        EXPECT_EQ(ticks, 1) << e.what;
        ASSERT_TRUE(box) << e.what;
        EXPECT_EQ(box->caption, applicationTitle()) << e.what;
        EXPECT_TRUE(box->text.starts_with(e.begins)) << e.what;
        EXPECT_TRUE(box->text.ends_with(e.ends)) << e.what;
        // A message holding 600 sevens is longer than this limit, so the box must shorten it while
        // keeping both its start and its end.
        EXPECT_LT(box->text.size(), 300u) << e.what << ": the long value is shortened";
        EXPECT_EQ(box->buttons, 1) << e.what;
        EXPECT_EQ(box->button, u"OK") << e.what;
        EXPECT_TRUE(box->stopIcon) << e.what;
    }
}

}  // namespace
}  // namespace toolkit
