#include <gtest/gtest.h>
#include <windows.h>

#include "tests/toolkit/win32_windows.h"
#include "toolkit/application.h"
#include "toolkit/application_title.h"
#include "toolkit/timer.h"

namespace toolkit {
namespace {

using testsupport::win32::threadWindows;
using testsupport::win32::windowText;

struct Win32Application : ::testing::Test {
    int argc = 1;
    char name[14] = "toolkit_tests";
    char* argv[2] = {name, nullptr};
    Application application{argc, argv, {"marvolt", "1.0.0.0", ""}};
    Timer clock;
    int ticks = 0;
};

// Its window owns the forms and carries the program's taskbar entry; it never shows as a window.
TEST_F(Win32Application, HasOneWindowWithTheProgramsTitleAndIcon) {
    const std::vector<HWND> windows = threadWindows();
    ASSERT_EQ(windows.size(), 1u);
    const HWND window = windows.front();
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(GetWindowLongPtrW(window, GWL_STYLE) & WS_POPUP, WS_POPUP);
    EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);
    EXPECT_EQ(windowText(window), applicationTitle());
    EXPECT_NE(GetClassLongPtrW(window, GCLP_HICON), 0) << "the program's MAINICON";
}

TEST_F(Win32Application, RunsTheEventLoopUntilTheProgramEndsAndGivesItsStatus) {
    clock.setOnTimer([this] {
        if (++ticks == 2) PostQuitMessage(3);
    });
    clock.setEnabled(true);
    EXPECT_EQ(application.run(), 3);
    EXPECT_EQ(ticks, 2);
}

// A taskbar lists the shown windows that no other window owns: the application's window is
// shown once the program runs, where no monitor shows it, and it does not take the keyboard.
TEST_F(Win32Application, ItsWindowCarriesTheTaskbarEntryOnceTheProgramRuns) {
    const HWND window = threadWindows().front();
    PostQuitMessage(0);
    application.run();
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
    EXPECT_NE(GetActiveWindow(), window);
    RECT frame;
    GetWindowRect(window, &frame);
    EXPECT_EQ(MonitorFromRect(&frame, MONITOR_DEFAULTTONULL), nullptr);
}

TEST_F(Win32Application, ClosingItsWindowEndsTheProgram) {
    const HWND window = threadWindows().front();
    clock.setOnTimer([&] {
        ++ticks;
        PostMessageW(window, WM_CLOSE, 0, 0);  // the taskbar entry's "Close"
    });
    clock.setEnabled(true);
    EXPECT_EQ(application.run(), 0);
    EXPECT_EQ(ticks, 1);
}

TEST(Win32ApplicationGone, TakesItsWindowWithIt) {
    int argc = 1;
    char name[] = "toolkit_tests";
    char* argv[] = {name, nullptr};
    { Application application(argc, argv, {}); }
    EXPECT_TRUE(threadWindows().empty());
}

}  // namespace
}  // namespace toolkit
