// What Windows shows of the panel's and the board's windows.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <initializer_list>

#include "match/clocks.h"
#include "tests/panel/panel_fixture.h"
#include "tests/support/form_fixture.h"
#include "tests/support/win32_shown.h"

namespace {

using testsupport::win32::firstDifference;
using testsupport::win32::shownPixels;

// Lets this thread's events run until the window has had its first paint; whether it came.
bool untilFirstPaint(HWND window) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
        MSG message;
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
        if (message.message == WM_PAINT && message.hwnd == window) return true;
    }
    return false;
}

// Each window's first frame is the whole of it: the board's pictures and every label are
// ready when the window shows, and nothing is painted in later. The system's buttons and
// edit boxes paint themselves over the panel's surface.
TEST_F(PanelTest, TheFirstFrameOfEachWindowIsWhole) {
    const toolkit::String clock = panel.Label6->text();
    panel.Show();
    ASSERT_TRUE(untilFirstPaint(toolkit::win32::window(panel)));
    const raster::Image panelFirst = shownPixels(panel);
    board.showIfHidden();
    ASSERT_TRUE(untilFirstPaint(toolkit::win32::window(board)));
    const raster::Image boardFirst = shownPixels(board);
    if (panel.Label6->text() != clock) GTEST_SKIP() << "the machine held the test past the game clock's tick";

    const auto boardDiffers = firstDifference(board, boardFirst, testsupport::composeWhole(board));
    EXPECT_FALSE(boardDiffers) << "the board's first frame at " << boardDiffers->first << "," << boardDiffers->second;
    const auto panelDiffers = firstDifference(panel, panelFirst, testsupport::composeWhole(panel));
    EXPECT_FALSE(panelDiffers) << "the panel's first frame at " << panelDiffers->first << "," << panelDiffers->second;
}

// A write repaints only the pixels of a figure that changed; each window then shows what it
// composes whole, whether the text changed by a digit, by several, in width or to nothing.
TEST_F(PanelTest, AfterEachWriteBothWindowsShowTheirWholeComposition) {
    showBoth();
    ASSERT_TRUE(testsupport::waitUntilExposed(board));
    panel.SetTimerEnabled(match::ClockTimer::Timer3, false);  // no tick of its own in between
    using match::DisplayPair;
    for (DisplayPair pair : {DisplayPair::GameSeconds, DisplayPair::Shot30Seconds, DisplayPair::HomeScore}) {
        for (const char* text : {"07:59", "07:58", "07:09", "10:00", "9:59", "", "1", "11", "00:00"}) {
            panel.WriteDisplay(pair, text);
            for (const toolkit::Form* form : std::initializer_list<const toolkit::Form*>{&board, &panel}) {
                const raster::Image composed = testsupport::composeWhole(*form);
                // The repaint comes with the window's next paint, once the thread is free.
                testsupport::waitFor([&] { return !firstDifference(*form, shownPixels(*form), composed); },
                                     std::chrono::milliseconds(1000));
                const auto differs = firstDifference(*form, shownPixels(*form), composed);
                ASSERT_FALSE(differs) << (form == &panel ? "the panel" : "the board") << " after \"" << text << "\" at "
                                      << differs->first << "," << differs->second;
            }
        }
    }
}

// The panel's size is fixed: neither a maximise (the system menu's, or Windows' keys for it)
// nor a new size asked of its window changes its client area.
TEST_F(PanelTest, ThePanelKeepsItsFixedSize) {
    showBoth();
    const HWND window = toolkit::win32::window(panel);
    const raster::Rect designed = panel.scaled(raster::Rect{0, 0, 204, 661});
    ASSERT_EQ(panel.clientRect(), designed);
    SendMessageW(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    testsupport::runEventsFor(std::chrono::milliseconds(100));
    EXPECT_EQ(panel.clientRect(), designed) << "maximised";
    SendMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    SetWindowPos(window, nullptr, 0, 0, 600, 900, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    testsupport::runEventsFor(std::chrono::milliseconds(100));
    EXPECT_EQ(panel.clientRect(), designed) << "resized";
}

}  // namespace
