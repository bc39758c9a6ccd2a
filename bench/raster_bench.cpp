// The photograph alone, stretched as the board repaints it (the clock box, the whole
// board at its designed size and on a 4K wall), the emblem's blend, and the two
// decodes done once. Every figure has a memcpy of the
// same pixel count registered next to it, so it reads as a ratio to memory speed.
// Then the hostile pictures: how long each takes to be refused, and the most resident
// memory that costs (peak_KiB, above what was resident before).

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "process_memory.h"
#include "raster/draw.h"
#include "raster/ico_decoder.h"
#include "raster/jpeg_picture.h"
#include "raster/png_decoder.h"
#include "tests/support/read_file.h"

namespace {

using raster::Canvas;
using raster::Image;
using raster::Rect;

const Image& background() {
    static const Image pixels = raster::JpegPicture(assets::boardBackground()).decode();
    return pixels;
}

// Draws the photograph stretched over a board of boardWidth x boardHeight into
// a canvas that holds only `box`, the part being repainted.
void drawBackground(benchmark::State& state, int boardWidth, int boardHeight, const Rect& box) {
    const Image& source = background();
    Image target(box.width, box.height);
    Canvas canvas(target, box.x, box.y);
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
    Canvas canvas(target, box.x, box.y);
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
        benchmark::DoNotOptimize(picture.decode().pixels.data());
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

void BM_RefuseHostile(benchmark::State& state, const std::string& file) {
    const std::vector<std::uint8_t> bytes = testsupport::readFile(std::string(MARVOLT_HOSTILE_DIR) + "/" + file);
    testsupport::resetPeakResident();
    const long before = testsupport::statusKib("VmRSS");
    for (auto _ : state) {
        try {
            if (file.ends_with(".png")) {
                raster::decodePng(bytes);
            } else if (file.ends_with(".jpg")) {
                raster::JpegPicture(bytes).decode();
            } else {
                raster::decodeIco(bytes);
            }
            state.SkipWithError("accepted");
        } catch (const raster::DecodeError&) {
        }
    }
    state.counters["peak_KiB"] = double(testsupport::statusKib("VmHWM") - before);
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
BENCHMARK_CAPTURE(BM_RefuseHostile, png_cap_header_tiny_idat, std::string("png_cap_header_tiny_idat.png"));
BENCHMARK_CAPTURE(BM_RefuseHostile, jpeg_10000_empty_scans,
                  std::string("jpeg_progressive_8192x8192_10000_empty_scans.jpg"));
BENCHMARK_CAPTURE(BM_RefuseHostile, jpeg_2500_empty_scans,
                  std::string("jpeg_progressive_8192x8192_2500_empty_scans.jpg"));
BENCHMARK_CAPTURE(BM_RefuseHostile, jpeg_header_warning, std::string("jpeg_56118x735_header_warning.jpg"));
BENCHMARK_CAPTURE(BM_RefuseHostile, jpeg_baseline_64x64_data, std::string("jpeg_baseline_8192x8192_64x64data.jpg"));
