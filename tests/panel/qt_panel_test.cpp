// What Qt's own windows, screens and keys make of the panel and the board: the back buffers
// a window's frames are in, Qt's scale factor, its screens, the keypad's Enter.
#include <gtest/gtest.h>

#include <QBackingStore>
#include <QScreen>
#include <QTest>

#include "match/clocks.h"
#include "tests/panel/panel_fixture.h"
#include "toolkit/qt/widgets.h"

namespace {

// What a window holds in its back buffer: on its first exposure, its first frame.
QImage backBuffer(QWidget& window) {
    const auto* image = dynamic_cast<QImage*>(window.backingStore()->paintDevice());
    return image ? image->convertToFormat(QImage::Format_RGB32) : QImage();
}

// Each window's first frame is the whole of it: the board's pictures and every label are
// ready when the window shows, and nothing is painted in later.
TEST_F(PanelTest, TheFirstFrameOfEachWindowIsWhole) {
    panel.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&toolkit::qt::widget(panel)));
    const QImage panelFirst = backBuffer(toolkit::qt::widget(panel));
    const toolkit::String clock = panel.Label6->text();
    board.showIfHidden();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&toolkit::qt::widget(board)));
    const QImage boardFirst = backBuffer(toolkit::qt::widget(board));

    QTest::qWait(300);  // whatever would come in later, well before the game clock's first tick
    if (panel.Label6->text() != clock) GTEST_SKIP() << "the machine held the test past the game clock's tick";
    raster::Image whole;
    board.compose(whole, board.clientRect());
    const QImage composed(reinterpret_cast<const uchar*>(whole.pixels.data()), whole.width, whole.height,
                          whole.width * 4, QImage::Format_RGB32);
    EXPECT_TRUE(boardFirst == composed) << "the board's first frame";
    EXPECT_TRUE(panelFirst == toolkit::qt::widget(panel).grab().toImage().convertToFormat(QImage::Format_RGB32))
        << "the panel's first frame";
}

// A write repaints only the pixels of a figure that changed; each window then shows what it
// composes whole, whether the text changed by a digit, by several, in width or to nothing.
TEST_F(PanelTest, AfterEachWriteBothWindowsShowTheirWholeComposition) {
    showBoth();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&toolkit::qt::widget(board)));
    panel.SetTimerEnabled(match::ClockTimer::Timer3, false);  // no tick of its own in between
    QCoreApplication::processEvents();
    using match::DisplayPair;
    for (DisplayPair pair : {DisplayPair::GameSeconds, DisplayPair::Shot30Seconds, DisplayPair::HomeScore}) {
        for (const char* text : {"07:59", "07:58", "07:09", "10:00", "9:59", "", "1", "11", "00:00"}) {
            panel.WriteDisplay(pair, text);
            raster::Image whole;
            board.compose(whole, board.clientRect());
            const QImage composed(reinterpret_cast<const uchar*>(whole.pixels.data()), whole.width, whole.height,
                                  whole.width * 4, QImage::Format_RGB32);
            const QImage panelWhole = toolkit::qt::widget(panel).grab().toImage().convertToFormat(QImage::Format_RGB32);
            // The repaint comes with the window's next update, which the platform may hold a moment.
            const auto shown = [&] {
                return backBuffer(toolkit::qt::widget(board)) == composed &&
                       backBuffer(toolkit::qt::widget(panel)) == panelWhole;
            };
            for (int wait = 0; wait < 100 && !shown(); ++wait) QTest::qWait(10);
            ASSERT_TRUE(backBuffer(toolkit::qt::widget(board)) == composed) << "the board after " << text;
            ASSERT_TRUE(backBuffer(toolkit::qt::widget(panel)) == panelWhole) << "the panel after " << text;
        }
    }
}

// Run with two screens side by side (QT_QPA_PLATFORM=offscreen:configfile=two_screens.json).
TEST_F(PanelTest, APanelBroughtBackOpensOnTheBoardsMonitor) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2) GTEST_SKIP() << "needs two screens";
    showBoth();
    const QRect second = screens[1]->geometry();
    toolkit::qt::widget(panel).move(screens[0]->geometry().topLeft() + QPoint(100, 50));
    toolkit::qt::widget(panel).close();
    toolkit::qt::widget(board).move(second.topLeft() + QPoint(40, 30));  // dragged to the second monitor
    board.clickAt(350, 200);
    EXPECT_EQ(toolkit::qt::widget(panel).frameGeometry().topLeft(), second.topLeft() + QPoint(100, 50));
    EXPECT_EQ(QGuiApplication::screenAt(toolkit::qt::widget(panel).frameGeometry().center()), screens[1]);
}

// Run once as it is and once with QT_SCALE_FACTOR=1.5.
TEST_F(PanelTest, ThePanelScalesWithItsScreenAndKeepsItsFixedSize) {
    showBoth();
    EXPECT_EQ(panel.ratio(), toolkit::qt::widget(panel).devicePixelRatioF());
    EXPECT_EQ(toolkit::qt::widget(panel).minimumSize(), QSize(204, 661));
    EXPECT_EQ(toolkit::qt::widget(panel).maximumSize(), QSize(204, 661));
    EXPECT_EQ(panel.Label9->box(), panel.scaled(raster::Rect{24, 196, 156, 52}));
    const QImage shown = toolkit::qt::widget(panel).grab().toImage();
    EXPECT_EQ(shown.width(), panel.scaled(204));
    // A bare spot of the panel, and a figure's black box, as composed.
    raster::Image composed;
    panel.compose(composed, panel.clientRect());
    for (const auto& [x, y] : {std::pair{5, 5}, {panel.scaled(30), panel.scaled(200)}})
        EXPECT_EQ(shown.pixel(x, y), composed.at(x, y)) << x << "," << y;
}

TEST_F(PanelTest, TheKeypadsEnterOnAFocusedButtonClicksIt) {
    showBoth();
    toolkit::qt::widget(panel).activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&toolkit::qt::widget(panel)));
    panel.Button1->setFocus();
    QTest::keyClick(&toolkit::qt::widget(*panel.Button1), Qt::Key_Enter);
    EXPECT_EQ(board.Label1->text(), u"1");
}

}  // namespace
