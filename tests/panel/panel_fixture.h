#pragma once
// The real panel on a real board, its sounds remembered instead of made.

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "match/match_state.h"
#include "panel/marvolt.h"
#include "scoreboard/scoreboard.h"
#include "tests/support/event_wait.h"
#include "tests/support/input.h"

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
        ASSERT_TRUE(testsupport::waitUntilExposed(panel));
    }
    void click(toolkit::Button* button) { testsupport::clickOn(*button); }

    // showBoth starts the game clock: its first tick comes a second later, its second a second
    // after that. A test that expects the first tick alone cannot tell once the machine held it
    // for two seconds.
    std::chrono::steady_clock::time_point shownAt;
    bool heldPastSecondTick() const { return std::chrono::steady_clock::now() - shownAt >= std::chrono::seconds(2); }
    // Waits for the board's game clock to show another text than it does now.
    bool gameClockTicks() {
        const toolkit::String before = board.Label6->text();
        return testsupport::waitFor([&] { return board.Label6->text() != before; }, std::chrono::milliseconds(3000));
    }
};
