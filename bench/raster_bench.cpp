// The photograph alone, stretched as the board repaints it (the clock box, the whole
// board at its designed size and on a 4K wall), the emblem's blend, and the two
// decodes done once. Every figure has a memcpy of the
// same pixel count registered next to it, so it reads as a ratio to memory speed.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "assets/assets.h"
#include "raster/draw.h"
#include "raster/jpeg_picture.h"
#include "raster/png_decoder.h"

namespace {

using raster::Canvas;
using raster::Image;
using raster::Rect;

const Image& background() {
    static const raster::JpegPicture picture(assets::boardBackground());
    return picture.pixels();
}

// Draws the photograph stretched over a board of boardWidth x boardHeight into
// a canvas that holds only `box`, the part being repainted.
void drawBackground(benchmark::State& state, int boardWidth, int boardHeight, const Rect& box) {
    const Image& source = background();
    Image target(box.width, box.height);
    Canvas canvas{target, box.x, box.y};
    const Rect dest{0, 0, boardWidth, boardHeight};
    for (auto _ : state) {
        raster::drawScaled(canvas, dest, box, source);
        benchmark::DoNotOptimize(target.pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * box.width * box.height);
}

// A Label's box over the game clock: 505 x 209 at (402, 441) of the 1276 x 738 board.
void BM_PhotoClockBox(benchmark::State& state) { drawBackground(state, 1276, 738, {402, 441, 505, 209}); }

void BM_PhotoFullBoard(benchmark::State& state) { drawBackground(state, 1276, 738, {0, 0, 1276, 738}); }

void BM_Photo4K(benchmark::State& state) { drawBackground(state, 3840, 2160, {0, 0, 3840, 2160}); }

// The emblem, with alpha, fitted into its 197 x 209 box over the photograph.
// Blending again over the last result costs the same as over the photograph:
// the emblem's alpha, and so the work per pixel, does not change.
void BM_EmblemBlend(benchmark::State& state) {
    const Image emblem = raster::decodePng(assets::emblemPicture());
    const Rect box{1033, 0, 197, 209};
    Image target(box.width, box.height);
    Canvas canvas{target, box.x, box.y};
    raster::drawScaled(canvas, {0, 0, 1276, 738}, box, background());
    for (auto _ : state) {
        raster::drawScaled(canvas, {box.x, box.y, 197, 197}, box, emblem);
        benchmark::DoNotOptimize(target.pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 197 * 197);
}

void BM_JpegDecode(benchmark::State& state) {
    for (auto _ : state) {
        const raster::JpegPicture picture(assets::boardBackground());
        benchmark::DoNotOptimize(picture.pixels().pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * 1080 * 735);
}

void BM_PngDecode(benchmark::State& state) {
    for (auto _ : state) {
        const Image emblem = raster::decodePng(assets::emblemPicture());
        benchmark::DoNotOptimize(emblem.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * 400 * 400);
}

// The memory floor: copying range(0) pixels from one buffer to another.
void BM_MemcpyPixels(benchmark::State& state) {
    const auto count = std::size_t(state.range(0));
    const std::vector<raster::Pixel> from(count, raster::rgb(1, 2, 3));
    std::vector<raster::Pixel> to(count);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), count * sizeof(raster::Pixel));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(count));
}

}  // namespace

BENCHMARK(BM_PhotoClockBox)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpyPixels)->Arg(505 * 209)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhotoFullBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpyPixels)->Arg(1276 * 738)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Photo4K)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpyPixels)->Arg(3840 * 2160)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmblemBlend)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpyPixels)->Arg(197 * 197)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JpegDecode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpyPixels)->Arg(1080 * 735)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PngDecode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpyPixels)->Arg(400 * 400)->Unit(benchmark::kMicrosecond);
