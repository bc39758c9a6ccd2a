#include <gtest/gtest.h>
#include <windows.h>

#include "tests/support/event_wait.h"
#include "tests/support/form_fixture.h"
#include "toolkit/application.h"
#include "toolkit/win32/form_window.h"

namespace toolkit {
namespace {

struct Win32Form : ::testing::Test {
    int argc = 1;
    char name[14] = "toolkit_tests";
    char* argv[2] = {name, nullptr};
    Application application{argc, argv, {"marvolt", "1.0.0.0", ""}};
    Form form;
    HWND window = win32::window(form);
    Win32Form() {
        form.setColour(testsupport::grey);
        form.setClientSize(200, 100);
    }
};

// The application's window carries the one taskbar entry; a form of its own has none.
TEST_F(Win32Form, IsOwnedByTheApplicationsWindowAtItsDesignedSize) {
    EXPECT_EQ(GetWindow(window, GW_OWNER), win32::applicationWindow());
    EXPECT_EQ(form.clientRect(), form.scaled(raster::Rect{0, 0, 200, 100}));
    form.setFixedClientSize(150, 80);
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MAXIMIZEBOX)) << "a fixed size has no border to drag";
    EXPECT_EQ(form.clientRect(), form.scaled(raster::Rect{0, 0, 150, 80}));
}

TEST_F(Win32Form, StaysOnTopAndShowsItsIcon) {
    form.setStayOnTop(true);
    EXPECT_TRUE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
    raster::Image icon(32, 32);
    form.setIcon(icon);
    Form other;
    other.setIconOf(form);
    for (WPARAM size : {ICON_BIG, ICON_SMALL}) {
        EXPECT_NE(SendMessageW(window, WM_GETICON, size, 0), 0);
        EXPECT_EQ(SendMessageW(win32::window(other), WM_GETICON, size, 0), SendMessageW(window, WM_GETICON, size, 0));
    }
}

// The shown handler runs before the first paint of each show; a restore is no show.
TEST_F(Win32Form, TheShownHandlerRunsOnceForEachShowBeforeItPaints) {
    int shows = 0;
    bool paintedBefore = false;
    form.setOnShow([&] {
        ++shows;
        paintedBefore = GetUpdateRect(window, nullptr, FALSE) == FALSE && shows == 1 && IsWindowVisible(window);
    });
    form.showIfHidden();
    form.showIfHidden();
    testsupport::runEventsFor(std::chrono::milliseconds(50));
    EXPECT_EQ(shows, 1);
    EXPECT_FALSE(paintedBefore);
    ShowWindow(window, SW_MINIMIZE);
    ShowWindow(window, SW_RESTORE);
    testsupport::runEventsFor(std::chrono::milliseconds(50));
    EXPECT_EQ(shows, 1);
    SendMessageW(window, WM_CLOSE, 0, 0);  // the close button hides the form
    EXPECT_FALSE(form.visible());
    form.Show();
    EXPECT_EQ(shows, 2);
}

// What the form composed is what reaches the screen, copied from its surface.
TEST_F(Win32Form, PaintsItsComposedSurface) {
    form.showIfHidden();
    UpdateWindow(window);
    const HDC dc = GetDC(window);
    const COLORREF pixel = GetPixel(dc, 10, 10);
    ReleaseDC(window, dc);
    EXPECT_EQ(pixel, RGB(83, 83, 83));
}

}  // namespace
}  // namespace toolkit
