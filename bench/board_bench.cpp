// The board as it really repaints: photograph, boxes, figures and pictures composed
// together into the off-screen image. The memcpy floors of the same pixel counts are
// registered in raster_bench.cpp beside the photograph-only draws; a clock's whole tick, both
// windows' labels, is in panel_bench.cpp.

#include <benchmark/benchmark.h>

#include "scoreboard/scoreboard.h"

namespace {

Tscorboard& board() {
    static Tscorboard instance;
    return instance;
}

void compose(benchmark::State& state, int width, int height, const raster::Rect& area) {
    board().setClientSize(width, height);
    raster::Image buffer;
    board().compose(buffer, area);  // the photograph is decoded at the first paint, not in the loop
    for (auto _ : state) {
        board().compose(buffer, area);
        benchmark::DoNotOptimize(buffer.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * area.width * area.height);
}

// A tick of the game clock repaints its box, the photograph beneath it included.
void BM_BoardGameClockBox(benchmark::State& state) { compose(state, 1276, 738, {402, 441, 505, 209}); }
// A team name as the operator types or pastes it: the board's label takes the new text,
// lays it out and draws it. A name of a million characters should cost what a short one
// does, since the box shows no more of it.
void setTeamName(benchmark::State& state, const toolkit::String& name) {
    board().setClientSize(1276, 738);
    // Two names of different lengths in turn, so that every call changes the text.
    const toolkit::String names[] = {name, name + u'!'};
    std::size_t turn = 0;
    for (auto _ : state) {
        board().Label8->setText(names[turn ^= 1]);
        benchmark::DoNotOptimize(board().Label8->textWidth());
    }
}
void BM_BoardTeamNameShort(benchmark::State& state) { setTeamName(state, u"Home Team"); }
void BM_BoardTeamNameOfAMillionCharacters(benchmark::State& state) {
    const toolkit::String unit = u"تیم ملی Home Team ";
    toolkit::String name;
    while (name.size() + unit.size() <= (1 << 20)) name += unit;
    setTeamName(state, name);
}
void BM_BoardFull(benchmark::State& state) { compose(state, 1276, 738, {0, 0, 1276, 738}); }
// Maximised on a 4K screen: the photograph stretches, the rest keeps its size.
void BM_BoardFull4K(benchmark::State& state) { compose(state, 3840, 2160, {0, 0, 3840, 2160}); }

}  // namespace

BENCHMARK(BM_BoardGameClockBox)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoardTeamNameShort)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoardTeamNameOfAMillionCharacters)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoardFull)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoardFull4K)->Unit(benchmark::kMicrosecond);
