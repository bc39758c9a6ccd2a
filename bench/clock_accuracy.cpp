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
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "match/match_host.h"
#include "match/match_state.h"
#include "scoreboard/scoreboard.h"
#include "sound/expiry_sound.h"
#include "tests/support/soak_driver.h"
#include "tests/support/watched_panel.h"
#include "toolkit/qt/widgets.h"

namespace {

using Clock = std::chrono::steady_clock;
using match::ClockTimer;
using std::chrono::milliseconds;

constexpr int gameClockTicks = 480;  // 8:00, unless the command line asks for another count
constexpr milliseconds heldFor{2500};
constexpr milliseconds heldAfterLastTick{300};
constexpr int ticksAfterHold = 6;

// The clocks' own timers, each with its ticks' stamps and its start.
constexpr std::size_t timerCount = std::size(match::allClockTimers);
using Stamps = std::array<std::vector<Clock::time_point>, timerCount>;
using Starts = std::array<Clock::time_point, timerCount>;

// "Timer1 (shot clock 30)": the panel's timer and the clock it ticks.
std::string nameOf(ClockTimer timer) {
    return "Timer" + std::to_string(int(timer) + 1) + " (" + testsupport::clockName(timer) + ")";
}

// The click that starts the timer. "start 8" and the minute clock's "start" open the maker's
// notice first; "start 30" starts the game and minute clocks too, without it.
toolkit::Button* startOf(Tbcontrol& panel, ClockTimer timer) {
    switch (timer) {
    case ClockTimer::Timer1:
    case ClockTimer::Timer3:
    case ClockTimer::Timer4:
        return panel.Button5;
    case ClockTimer::Timer2:
        return panel.Button6;
    }
    return nullptr;
}

double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Offset from the nearest whole second of the timer's grid, -500 to +500 ms.
double offGrid(Clock::time_point start, Clock::time_point tick) {
    const double ms = msBetween(start, tick);
    return ms - 1000.0 * std::round(ms / 1000.0);
}

void report(const Stamps& ticks, std::size_t ticksMeasured, const Starts& starts, Clock::time_point holdBegan,
            Clock::time_point holdEnded) {
    std::printf("%zu ticks of each clock, both windows shown; offsets from start + k s, in ms\n", ticksMeasured);
    std::printf("%-24s %12s %12s %12s\n", "timer", "last tick", "latest", "earliest");
    double worstLast = 0;
    Clock::time_point lastTick;
    for (const ClockTimer timer : match::allClockTimers) {
        const std::size_t t = std::size_t(timer);
        double latest = -1e9, earliest = 1e9;
        for (std::size_t k = 1; k <= ticksMeasured; ++k) {
            const double offset = msBetween(starts[t], ticks[t][k - 1]) - 1000.0 * double(k);
            latest = std::max(latest, offset);
            earliest = std::min(earliest, offset);
        }
        const double last = msBetween(starts[t], ticks[t][ticksMeasured - 1]) - 1000.0 * double(ticksMeasured);
        worstLast = std::max(worstLast, std::abs(last));
        lastTick = std::max(lastTick, ticks[t][ticksMeasured - 1]);
        std::printf("%-24s %+12.3f %+12.3f %+12.3f\n", nameOf(timer).c_str(), last, latest, earliest);
    }
    std::printf("goal: the last tick within 20 ms of the wall clock: %s (worst %.3f ms)\n\n",
                worstLast <= 20.0 ? "met" : "MISSED", worstLast);

    std::printf("event loop held %.1f ms, from %.1f ms after the last of the ticks above\n",
                msBetween(holdBegan, holdEnded), msBetween(lastTick, holdBegan));
    std::printf("each tick after it: ms after the hold ended / ms from the previous tick / offset from the old grid\n");
    for (const ClockTimer timer : match::allClockTimers) {
        const std::size_t t = std::size_t(timer);
        const auto& stamps = ticks[t];
        const auto first = std::find_if(stamps.begin(), stamps.end(), [&](auto tick) { return tick >= holdBegan; });
        const double due = std::floor(msBetween(starts[t], holdEnded) / 1000.0) -
                           std::floor(msBetween(starts[t], holdBegan) / 1000.0);
        std::printf("%-24s %.0f due in the hold, %td came after it:\n", nameOf(timer).c_str(), due,
                    stamps.end() - first);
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
    testsupport::WatchedPanel panel(board, state, sound);
    board.setShowPanel([&panel] { panel.Show(); });
    panel.Show();
    board.showIfHidden();

    // Every clock stopped and loaded with more than the run needs, so none runs out.
    panel.Edit4->setText(u"100000");
    panel.Edit5->setText(u"100000");
    panel.Button13->click();  // reset 8
    panel.Button19->click();  // reset the minute clock

    // Once the clocks run, only a tick writes a clock's figure.
    Stamps ticks;
    QEventLoop loop;
    Clock::time_point holdBegan, holdEnded;
    bool holdScheduled = false;
    panel.onWrite = [&](match::DisplayPair pair, const std::string&) {
        const Clock::time_point now = Clock::now();
        const std::optional<ClockTimer> timer = testsupport::clockOf(pair);
        if (!timer) return;
        ticks[std::size_t(*timer)].push_back(now);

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

    // Each timer's start is read just after the click that enabled it.
    Starts starts;
    std::array<bool, timerCount> started{};
    for (const ClockTimer timer : match::allClockTimers) {
        if (started[std::size_t(timer)]) continue;
        startOf(panel, timer)->click();
        const Clock::time_point now = Clock::now();
        for (const ClockTimer each : match::allClockTimers) {
            if (started[std::size_t(each)] || !panel.timerOf(each).enabled()) continue;
            started[std::size_t(each)] = true;
            starts[std::size_t(each)] = now;
        }
        if (!started[std::size_t(timer)]) {
            std::fprintf(stderr, "%s did not start\n", nameOf(timer).c_str());
            return 1;
        }
    }
    state.Shot30Seconds = state.Shot20Seconds = 100000;
    loop.exec();
    report(ticks, ticksMeasured, starts, holdBegan, holdEnded);
    return 0;
}
