#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QClipboard>
#include <QScreen>
#include <QTest>
#include <chrono>
#include <vector>

#include "match/clocks.h"
#include "match/match_state.h"
#include "panel/marvolt.h"
#include "scoreboard/scoreboard.h"
#include "tests/support/figures.h"
#include "tests/support/form_fixture.h"
#include "tests/support/modal_box.h"
#include "toolkit/application_title.h"
#include "toolkit/qt/widgets.h"

namespace {

using testsupport::SeenBox;
using testsupport::whenBoxOpens;

// Remembers the sounds instead of making them.
struct RecordingSound : sound::ExpirySound {
    std::vector<sound::Mode> played;
    void play(sound::Mode mode) override { played.push_back(mode); }
};

struct PanelTest : ::testing::Test {
    Tscorboard board;
    match::MatchState state;
    RecordingSound sound;
    Tbcontrol panel{board, state, sound};

    // Both windows as the program shows them, the panel first; the game clock starts.
    void showBoth() {
        shownAt = std::chrono::steady_clock::now();
        board.setShowPanel([this] { panel.Show(); });
        panel.Show();
        board.showIfHidden();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&toolkit::qt::widget(panel)));
    }
    void click(toolkit::Button* button) { QTest::mouseClick(&toolkit::qt::widget(*button), Qt::LeftButton); }

    // showBoth starts the game clock: its first tick comes a second later, its second a second
    // after that. A test that expects the first tick alone cannot tell once the machine held it
    // for two seconds.
    std::chrono::steady_clock::time_point shownAt;
    bool heldPastSecondTick() const { return std::chrono::steady_clock::now() - shownAt >= std::chrono::seconds(2); }
    // Waits for the board's game clock to show another text than it does now.
    bool gameClockTicks() {
        const toolkit::String before = board.Label6->text();
        return QTest::qWaitFor([&] { return board.Label6->text() != before; }, 3000);
    }
};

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

TEST_F(PanelTest, LoadingThePanelSetsTheClocksAndCountersAndChangesNoBoardText) {
    EXPECT_EQ(panel.Label9->text(), u"01:00");  // from "60" in Edit5, not the stored "0"
    EXPECT_EQ(board.Label13->text(), u"01:00");
    EXPECT_EQ(panel.Label6->text(), u"8:00");  // the game clock shows its stored text until it ticks
    EXPECT_EQ(board.Label6->text(), u"08:00");
    EXPECT_EQ(state.GameSeconds, 480);
    EXPECT_EQ(state.PeriodNumber, 1);
    // The edit boxes hold their own texts; the board keeps its own.
    EXPECT_EQ(panel.Edit1->text(), u"Home team1");
    EXPECT_EQ(board.Label8->text(), u"Home Team");
    EXPECT_EQ(board.Label9->text(), u"Visitor Team");
    EXPECT_EQ(board.Label10->text(), u"Tamsor");
    for (const toolkit::Timer* timer : {&panel.Timer1, &panel.Timer2, &panel.Timer3, &panel.Timer4})
        EXPECT_FALSE(timer->enabled());
}

TEST_F(PanelTest, ShowingThePanelStartsTheGameClockWhichWritesBothWindows) {
    showBoth();
    EXPECT_TRUE(panel.Timer3.enabled());
    EXPECT_FALSE(panel.Timer1.enabled() || panel.Timer2.enabled() || panel.Timer4.enabled());
    ASSERT_TRUE(gameClockTicks()) << "the game clock never ticked";
    if (heldPastSecondTick()) GTEST_SKIP() << "the machine held the test past the game clock's tick";
    EXPECT_EQ(panel.Label6->text(), u"07:59");
    EXPECT_EQ(board.Label6->text(), u"07:59");
}

TEST_F(PanelTest, CounterButtonsChangeBothWindowsLabels) {
    showBoth();
    const struct {
        toolkit::Button* button;
        toolkit::Label* mine;
        toolkit::Label* boards;
        const char16_t* shown;
    } steps[] = {
        {panel.Button1, panel.Label1, board.Label1, u"1"},    {panel.Button1, panel.Label1, board.Label1, u"2"},
        {panel.Button2, panel.Label1, board.Label1, u"1"},    {panel.Button3, panel.Label2, board.Label2, u"1"},
        {panel.Button4, panel.Label2, board.Label2, u"0"},    {panel.Button4, panel.Label2, board.Label2, u"0"},
        {panel.Button14, panel.Label11, board.Label11, u"2"}, {panel.Button15, panel.Label11, board.Label11, u"1"},
        {panel.Button15, panel.Label11, board.Label11, u"0"}, {panel.Button15, panel.Label11, board.Label11, u"0"},
    };
    for (const auto& step : steps) {
        click(step.button);
        EXPECT_EQ(step.mine->text(), step.shown) << toolkit::toUtf8(step.button->caption());
        EXPECT_EQ(step.boards->text(), step.shown) << toolkit::toUtf8(step.button->caption());
    }
    EXPECT_EQ(board.Label1->text(), u"1");  // the other counters kept their values
}

TEST_F(PanelTest, ClockButtonsRunTheirClocks) {
    showBoth();
    click(panel.Button5);  // start 30
    EXPECT_TRUE(panel.Timer1.enabled() && panel.Timer3.enabled() && panel.Timer4.enabled());
    click(panel.Button10);  // reset, under stop 30
    EXPECT_FALSE(panel.Timer1.enabled() || panel.Timer3.enabled() || panel.Timer4.enabled());
    EXPECT_EQ(board.Label4->text(), u"30");
    click(panel.Button6);  // start 20
    click(panel.Button8);  // stop 20
    EXPECT_FALSE(panel.Timer2.enabled());
    click(panel.Button9);  // reset, under stop 20
    EXPECT_EQ(board.Label5->text(), u"20");
    // Reset 8 reloads from Edit4 and stops only the game clock.
    panel.Edit4->setText(u"75");
    click(panel.Button13);
    EXPECT_EQ(board.Label6->text(), u"01:15");
    EXPECT_EQ(state.GameSeconds, 75);
    panel.Edit5->setText(u"5");
    click(panel.Button19);  // reset the minute clock
    EXPECT_EQ(panel.Label9->text(), u"00:05");
    EXPECT_EQ(board.Label13->text(), u"00:05");
}

TEST_F(PanelTest, SpaceAndEnterOnAFocusedButtonClickIt) {
    showBoth();
    toolkit::qt::widget(panel).activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&toolkit::qt::widget(panel)));
    EXPECT_TRUE(panel.Button5->hasFocus());  // where the focus starts
    QTest::keyClick(&toolkit::qt::widget(*panel.Button5), Qt::Key_Space);
    QTRY_VERIFY(panel.Timer1.enabled());  // Space clicks a moment after its release
    panel.Button1->setFocus();
    QTest::keyClick(&toolkit::qt::widget(*panel.Button1), Qt::Key_Return);
    QTest::keyClick(&toolkit::qt::widget(*panel.Button1), Qt::Key_Enter);
    EXPECT_EQ(board.Label1->text(), u"2");
}

TEST_F(PanelTest, TabWalksTheControlsInKeyboardOrderAndWrapsBothWays) {
    showBoth();
    toolkit::qt::widget(panel).activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&toolkit::qt::widget(panel)));
    const std::vector<toolkit::Control*> order = {
        panel.Button1,  panel.Button2,  panel.Button3,  panel.Button4,  panel.Button5,  panel.Button6,  panel.Button7,
        panel.Button8,  panel.Button9,  panel.Button10, panel.Button11, panel.Button12, panel.Button13, panel.Button14,
        panel.Button15, panel.Button16, panel.Edit1,    panel.Edit2,    panel.Edit4,    panel.Edit5,    panel.Button17,
        panel.Button18, panel.Button19, panel.Button20, panel.Button21, panel.Edit6,    panel.Button22};
    panel.Button22->setFocus();
    for (std::size_t i = 0; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(order[i]->hasFocus()) << "control " << i << " in keyboard order";
    }
    // Backwards from the first control wraps to the last.
    panel.Button1->setFocus();
    QTest::keyClick(&toolkit::qt::widget(*panel.Button1), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(panel.Button22->hasFocus());
}

TEST_F(PanelTest, TeamNamesFollowEveryChangeOfTheirBoxes) {
    showBoth();
    QTest::keyClicks(&toolkit::qt::widget(*panel.Edit1), "!");
    EXPECT_EQ(board.Label8->text(), panel.Edit1->text());  // the whole text, not the keystroke
    EXPECT_NE(board.Label8->text(), u"Home Team");

    toolkit::Edit& edit = *panel.Edit2;
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"select all and delete", [&] { edit.selectAll(), edit.del(); }},
        {"paste", [&] { QGuiApplication::clipboard()->setText("Polo & Co"), edit.paste(); }},
        {"cut", [&] { edit.setSelection(0, 5), edit.cut(); }},
        {"undo", [&] { edit.undo(); }},
        {"type", [&] { QTest::keyClicks(&toolkit::qt::widget(edit), "x"); }},
    };
    for (const auto& c : changes) {
        c.change();
        EXPECT_EQ(board.Label9->text(), edit.text()) << c.what;
    }
}

// Whatever the operator pastes reaches the board as it is, drawn cut at its box.
TEST_F(PanelTest, HostileTextsReachTheBoardAsTheyAre) {
    showBoth();
    toolkit::String huge;
    while (huge.size() < (1 << 20)) huge += u"Polo \u200f\u062a\u06cc\u0645 ";
    const struct {
        const char* what;
        toolkit::String text;
    } texts[] = {
        {"control characters", u"A\tB\u0007C\u001bD\rE"},
        {"bidirectional marks", u"\u202eHome\u202c \u200f\u061c"},
        {"a lone surrogate", toolkit::String{char16_t(0xD800), u'x'}},
        {"markup", u"<b>x</b> &amp; <img src=x>"},
        {"a megabyte", huge},
    };
    panel.SetTimerEnabled(match::ClockTimer::Timer3, false);  // its ticks would change the board too
    const raster::Rect box = board.Label8->box();
    const raster::Image before = testsupport::composeWhole(board);
    for (const auto& t : texts) {
        QGuiApplication::clipboard()->setText(toolkit::qt::qstring(t.text));
        panel.Edit1->selectAll();
        panel.Edit1->paste();
        // Of a text far longer than its box shows, the board keeps the part it shows, as it is.
        const toolkit::String& held = board.Label8->text();
        if (t.text.size() < 1000) {
            ASSERT_EQ(held, t.text) << t.what;
        } else {
            ASSERT_NE(t.text.find(held), toolkit::String::npos) << t.what;
            ASSERT_GE(held.size(), std::size_t(board.Label8->box().width)) << t.what;
        }
        EXPECT_EQ(board.Label8->box(), box) << t.what;
        const raster::Image after = testsupport::composeWhole(board);
        for (int y = 0; y < after.height; ++y)
            for (int x = 0; x < after.width; ++x) {
                if (box.contains(x, y)) continue;
                ASSERT_EQ(after.at(x, y), before.at(x, y)) << t.what << " at " << x << "," << y;
            }
    }
}

// The board's figures, in the same face at their own heights, are checked with the board.
// The game clock's digits start at its box's top row, just below the top edge of its frame.
TEST_F(PanelTest, EveryFigureFitsItsBoxWhole) {
    testsupport::expectFiguresWhole(panel, {{panel.Label1, "88"},
                                            {panel.Label2, "88"},
                                            {panel.Label11, "8"},
                                            {panel.Label4, "30"},
                                            {panel.Label5, "20"},
                                            {panel.Label6, "08:00"},
                                            {panel.Label9, "08:00"}});
}

// A number the minute clock cannot read leaves every clock as it was.
TEST_F(PanelTest, ABadMinuteClockTextShowsTheErrorAndChangesNoClock) {
    showBoth();
    const match::MatchState before = state;
    for (const char* text : {"", "  ", "1.5", "60 ", "0x", "9999999999", "\u0661\u0662"}) {
        panel.Edit5->setText(toolkit::fromUtf8(text));
        SeenBox seen;
        whenBoxOpens([&](QMessageBox& box) {
            seen = SeenBox::of(box);
            QTest::keyClick(&box, Qt::Key_Return);
        });
        click(panel.Button19);  // reset the minute clock
        EXPECT_EQ(seen.text, "'" + QString::fromUtf8(text) + "' is not a valid integer value.") << text;
        EXPECT_EQ(state.MinuteSeconds, before.MinuteSeconds) << text;
        EXPECT_EQ(board.Label13->text(), u"01:00") << text;
    }
}

TEST_F(PanelTest, VenueTitleWaitsForSetNameAndDisplayRefreshesTheMinuteClock) {
    showBoth();
    QTest::keyClicks(&toolkit::qt::widget(*panel.Edit6), " Arena");
    EXPECT_EQ(board.Label10->text(), u"Tamsor");
    click(panel.Button22);
    EXPECT_EQ(board.Label10->text(), panel.Edit6->text());

    board.Label13->setText(u"88:88");
    const match::MatchState before = state;
    click(panel.Button16);
    EXPECT_EQ(board.Label13->text(), u"01:00");
    EXPECT_EQ(state.MinuteSeconds, before.MinuteSeconds);
}

TEST_F(PanelTest, BackgroundButtonsShowAndHideThePhotograph) {
    click(panel.Button21);
    click(panel.Button21);
    EXPECT_FALSE(board.Image2->visible());
    click(panel.Button20);
    EXPECT_TRUE(board.Image2->visible());
}

TEST_F(PanelTest, ABadGameClockTextShowsTheErrorWhileTheClocksTickAndChangesNothing) {
    showBoth();
    panel.Edit4->setText(u"<b>x</b>");
    SeenBox seen;
    bool ticked = false;
    toolkit::String tickedTo;
    whenBoxOpens([&](QMessageBox& box) {
        seen = SeenBox::of(box);
        ticked = gameClockTicks();
        tickedTo = board.Label6->text();
        QTest::keyClick(&box, Qt::Key_Return);
    });
    click(panel.Button13);  // reset 8
    const bool held = heldPastSecondTick();
    EXPECT_EQ(seen.text, "'<b>x</b>' is not a valid integer value.");
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_EQ(seen.caption, toolkit::qt::qstring(toolkit::applicationTitle()));
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_TRUE(ticked);                  // the game clock counted on under the box
    EXPECT_TRUE(panel.Timer3.enabled());  // and still runs
    if (held) GTEST_SKIP() << "the machine held the test past the game clock's tick";
    EXPECT_EQ(tickedTo, u"07:59");
    EXPECT_EQ(state.GameSeconds, 479);
}

// The panel stays hidden, so that no tick of the game clock comes before the one driven here.
TEST_F(PanelTest, StartEightReloadsTheGameClockOnlyAfterTheNoticeAndItsExpiryWaitsForTheSound) {
    panel.Edit4->setText(u"1");
    SeenBox seen;
    whenBoxOpens([&](QMessageBox& box) {
        seen = SeenBox::of(box);
        EXPECT_EQ(state.GameSeconds, 480);  // not reloaded while the notice is open
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    click(panel.Button11);  // start 8
    EXPECT_EQ(seen.text, toolkit::qt::qstring(Tbcontrol::makerNoticeText));
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(state.GameSeconds, 1);
    EXPECT_TRUE(panel.Timer3.enabled() && panel.Timer4.enabled());
    match::TickGameClock(state, panel);  // Timer3's handler, a second on
    EXPECT_EQ(sound.played, std::vector{sound::Mode::Waiting});
    EXPECT_EQ(board.Label6->text(), u"00:00");
    EXPECT_FALSE(panel.Timer3.enabled());
}

TEST_F(PanelTest, TheMinuteClockStartsAfterItsNoticeAndStopsBeforeIt) {
    showBoth();
    bool runningInNotice = false;
    whenBoxOpens([&](QMessageBox& box) {
        runningInNotice = panel.Timer4.enabled();
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    click(panel.Button17);  // start: the notice comes first, the minute clock after it
    EXPECT_FALSE(runningInNotice);
    EXPECT_TRUE(panel.Timer4.enabled());
    whenBoxOpens([&](QMessageBox& box) {
        runningInNotice = panel.Timer4.enabled();
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    runningInNotice = true;
    click(panel.Button18);  // stop
    EXPECT_FALSE(runningInNotice);
}

TEST_F(PanelTest, ClosingThePanelHidesItAndAClickOnTheBoardBringsItBackRunningTheGameClock) {
    showBoth();
    click(panel.Button5);   // start 30
    click(panel.Button12);  // stop 8
    toolkit::qt::widget(panel).close();
    EXPECT_FALSE(panel.visible());
    EXPECT_TRUE(panel.Timer1.enabled());  // its clocks keep running while it is hidden
    board.clickAt(350, 200);              // the photograph between the figures
    EXPECT_TRUE(panel.visible());
    EXPECT_TRUE(panel.Timer3.enabled());

    // Already visible: only raised, so the stopped game clock stays stopped.
    click(panel.Button12);
    board.clickAt(350, 200);
    EXPECT_FALSE(panel.Timer3.enabled());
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

}  // namespace
