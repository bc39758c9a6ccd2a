// How closely the panel's own one-second timers keep to the wall clock. Both windows are
// shown (offscreen) and all four clocks run for the game clock's full 8:00; every tick is
// stamped with std::chrono::steady_clock as it writes its figure. Then the event loop is
// held for 2.5 s, as the game clock's waiting fanfare holds it, and the ticks that follow
// are stamped too. It takes about 8 minutes 10 seconds:
//
//   cmake -S . -B /tmp/build-bench -DCMAKE_BUILD_TYPE=Release -DMARVOLT_BENCHMARKS=ON -DBUILD_TESTING=OFF
//   cmake --build /tmp/build-bench -j2 --target clock_accuracy
//   /tmp/build-bench/bench/clock_accuracy        # or clock_accuracy 20, for a short look
//
// Each tick k of a timer is due at its start + k seconds; its offset is how much later it
// came. The start is read just after the click that enabled the timer returns, so every
// offset is a few microseconds smaller than the truth.

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

#include "match/match_state.h"
#include "scoreboard/scoreboard.h"
#include "sound/expiry_sound.h"
#include "tests/panel/watched_panel.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int gameClockTicks = 480;  // 8:00, unless the command line asks for another count
constexpr milliseconds heldFor{2500};
constexpr milliseconds heldAfterLastTick{300};
constexpr int ticksAfterHold = 6;

// The clocks' own timers, in the order of their figures.
constexpr std::array names = {"Timer1 (shot clock 30)", "Timer2 (shot clock 20)", "Timer3 (game clock)",
                              "Timer4 (minute clock)"};

double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Offset from the nearest whole second of the timer's grid, -500 to +500 ms.
double offGrid(Clock::time_point start, Clock::time_point tick) {
    const double ms = msBetween(start, tick);
    return ms - 1000.0 * std::round(ms / 1000.0);
}

using Stamps = std::array<std::vector<Clock::time_point>, 4>;

void report(const Stamps& ticks, std::size_t ticksMeasured, const std::array<Clock::time_point, 4>& starts,
            Clock::time_point holdBegan, Clock::time_point holdEnded) {
    std::printf("%zu ticks of each clock, both windows shown; offsets from start + k s, in ms\n", ticksMeasured);
    std::printf("%-24s %12s %12s %12s\n", "timer", "last tick", "latest", "earliest");
    double worstLast = 0;
    for (std::size_t t = 0; t < 4; ++t) {
        double latest = -1e9, earliest = 1e9;
        for (std::size_t k = 1; k <= ticksMeasured; ++k) {
            const double offset = msBetween(starts[t], ticks[t][k - 1]) - 1000.0 * double(k);
            latest = std::max(latest, offset);
            earliest = std::min(earliest, offset);
        }
        const double last = msBetween(starts[t], ticks[t][ticksMeasured - 1]) - 1000.0 * double(ticksMeasured);
        worstLast = std::max(worstLast, std::abs(last));
        std::printf("%-24s %+12.3f %+12.3f %+12.3f\n", names[t], last, latest, earliest);
    }
    std::printf("goal: the last tick within 20 ms of the wall clock: %s (worst %.3f ms)\n\n",
                worstLast <= 20.0 ? "met" : "MISSED", worstLast);

    std::printf("event loop held %.1f ms, from %.1f ms after the last of the ticks above\n",
                msBetween(holdBegan, holdEnded),
                msBetween(std::max({ticks[0][ticksMeasured - 1], ticks[1][ticksMeasured - 1],
                                    ticks[2][ticksMeasured - 1], ticks[3][ticksMeasured - 1]}),
                          holdBegan));
    std::printf("each tick after it: ms after the hold ended / ms from the previous tick / offset from the old grid\n");
    for (std::size_t t = 0; t < 4; ++t) {
        const auto& stamps = ticks[t];
        const auto first = std::find_if(stamps.begin(), stamps.end(), [&](auto tick) { return tick >= holdBegan; });
        const double due = std::floor(msBetween(starts[t], holdEnded) / 1000.0) -
                           std::floor(msBetween(starts[t], holdBegan) / 1000.0);
        std::printf("%-24s %.0f due in the hold, %td came after it:\n", names[t], due, stamps.end() - first);
        for (auto tick = first; tick != stamps.end(); ++tick) {
            std::printf("    %+9.3f %9.3f %+9.3f\n", msBetween(holdEnded, *tick), msBetween(*(tick - 1), *tick),
                        offGrid(starts[t], *tick));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const std::size_t ticksMeasured = std::size_t(argc > 1 ? std::max(1, std::atoi(argv[1])) : gameClockTicks);
    Tscorboard board;
    match::MatchState state;
    sound::SilentSound sound;
    WatchedPanel panel(board, state, sound);
    board.setShowPanel([&panel] { panel.Show(); });
    panel.Show();
    board.show();

    // Every clock stopped and loaded with more than the run needs, so none runs out.
    panel.Edit4->setText("100000");
    panel.Edit5->setText("100000");
    panel.Button13->click();  // reset 8
    panel.Button19->click();  // reset the minute clock

    // Once the clocks run, only a tick writes a clock's figure.
    Stamps ticks;
    QEventLoop loop;
    Clock::time_point holdBegan, holdEnded;
    bool holdScheduled = false;
    panel.onWrite = [&](match::DisplayPair pair, const std::string&) {
        const Clock::time_point now = Clock::now();
        const match::DisplayPair clocks[] = {match::DisplayPair::Shot30Seconds, match::DisplayPair::Shot20Seconds,
                                             match::DisplayPair::GameSeconds, match::DisplayPair::MinuteSeconds};
        const auto clock = std::find(std::begin(clocks), std::end(clocks), pair);
        if (clock == std::end(clocks)) return;
        ticks[std::size_t(clock - std::begin(clocks))].push_back(now);

        const auto fewest = std::min_element(ticks.begin(), ticks.end(),
                                             [](const auto& a, const auto& b) { return a.size() < b.size(); });
        if (!holdScheduled && fewest->size() == ticksMeasured) {
            holdScheduled = true;
            QTimer::singleShot(heldAfterLastTick, Qt::PreciseTimer, [&] {
                holdBegan = Clock::now();
                std::this_thread::sleep_for(heldFor);
                holdEnded = Clock::now();
            });
        }
        if (holdEnded == Clock::time_point{}) return;
        const bool enough = std::all_of(ticks.begin(), ticks.end(), [&](const auto& stamps) {
            return std::count_if(stamps.begin(), stamps.end(), [&](auto tick) { return tick >= holdEnded; }) >=
                   ticksAfterHold;
        });
        if (enough) loop.quit();
    };

    std::array<Clock::time_point, 4> starts;
    panel.Button5->click();  // start 30: the shot clock 30, the minute clock and the game clock
    starts[0] = starts[2] = starts[3] = Clock::now();
    panel.Button6->click();  // start 20
    starts[1] = Clock::now();
    state.Shot30Seconds = state.Shot20Seconds = 100000;
    loop.exec();
    report(ticks, ticksMeasured, starts, holdBegan, holdEnded);
    return 0;
}
