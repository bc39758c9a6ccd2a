// The soak's figures, from the match day the panel's soak test runs (tests/support/soak_driver.h):
// the time of one clock tick with both windows repainting, and resident memory after the
// day's warm-up against its end, beside the heap really in use at the same two points (what
// the allocator keeps for later is resident but not in use). Each runs the whole day once,
// a few minutes:
//
//   cmake --build /tmp/build-bench -j2 --target soak_bench
//   /tmp/build-bench/bench/soak_bench
//
// MatchDayTicks has the clocks alone, started again by their buttons whenever they run
// out (a few percent of its steps), so its per_tick is the time of one tick.

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <cstdio>
#include <string>

#include "match/match_host.h"
#include "match/match_state.h"
#include "process_memory.h"
#include "scoreboard/scoreboard.h"
#include "sound/expiry_sound.h"
#include "tests/support/soak_driver.h"
#include "tests/support/watched_panel.h"

namespace {

constexpr std::size_t warmUpSteps = 40'000;

struct Day {
    Tscorboard board;
    match::MatchState match;
    sound::SilentSound sound;
    testsupport::WatchedPanel panel{board, match, sound};
    testsupport::MatchDay day;

    explicit Day(testsupport::Plan plan) : day(panel, board, match, plan) {}

    std::size_t ticks() const {
        std::size_t ticks = 0;
        for (const match::ClockTimer clock : match::allClockTimers) ticks += day.ticks(clock);
        return ticks;
    }
    void report(benchmark::State& state) const {
        state.counters["uses"] = double(day.uses());
        state.counters["boxes"] = double(day.boxesClosed());
        state.counters["faults"] = double(day.faultCount());
        for (const std::string& fault : day.faults()) std::fprintf(stderr, "%s\n", fault.c_str());
    }
};

// Bytes the program holds from malloc, in kB.
double heapInUseKb() {
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd) / 1024;
}

void BM_MatchDayTicks(benchmark::State& state) {
    for (auto _ : state) {
        Day day(testsupport::Plan{.usesPerControl = 0});
        while (day.day.run(10'000)) {
        }
        state.counters["per_tick"] = benchmark::Counter(double(day.ticks()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        day.report(state);
    }
}

void BM_MatchDayMemory(benchmark::State& state) {
    for (auto _ : state) {
        Day day(testsupport::Plan{});
        day.day.run(warmUpSteps);
        const double warm = double(testsupport::statusKib("VmRSS")), heapWarm = heapInUseKb();
        while (day.day.run(10'000)) {
        }
        const double end = double(testsupport::statusKib("VmRSS")), heapEnd = heapInUseKb();
        state.counters["rss_warm_kB"] = warm;
        state.counters["rss_end_kB"] = end;
        state.counters["rss_growth_kB"] = end - warm;
        state.counters["heap_warm_kB"] = heapWarm;
        state.counters["heap_growth_kB"] = heapEnd - heapWarm;
        state.counters["per_step"] = benchmark::Counter(double(day.ticks() + day.day.uses()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        day.report(state);
    }
}

}  // namespace

BENCHMARK(BM_MatchDayTicks)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_MatchDayMemory)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
