// The three pixel routines on a 6000 x 4000 picture, each beside the floor: a pass that only
// reads and rewrites every pixel, timed in alternating rounds of the same benchmark. Each
// reports nanoseconds per pixel of both and the median of the per-round ratios to the floor
// with its quartiles.

#include "../paired_rounds.h"

#include "bit_plane_view.h"
#include "hidden_bit_clearing.h"
#include "side_by_side.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <cstdint>
#include <random>

namespace velmoran {
namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr double kPixels = double{kWidth} * kHeight;

QImage& Picture()
{
    static QImage picture = [] {
        QImage made(kWidth, kHeight, QImage::Format_RGB32);
        std::mt19937 random(1);
        for (int y = 0; y < kHeight; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(made.scanLine(y));
            for (int x = 0; x < kWidth; ++x)
                row[x] = random() | 0xFF000000u;
        }
        return made;
    }();
    return picture;
}

// Every pixel read and rewritten with a key the compiler cannot know to be zero.
void FloorPass(QImage& picture)
{
    std::uint32_t key = 0;
    benchmark::DoNotOptimize(key);
    uchar* bits = picture.bits();
    for (int y = 0; y < kHeight; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(bits + y * picture.bytesPerLine());
        for (int x = 0; x < kWidth; ++x)
            row[x] ^= key;
    }
    benchmark::ClobberMemory();
}

// On one thread: the clock is the thread's CPU time, and the figure is the cost per pixel, not
// how the work is shared between the cores.
template <typename Pass>
void ReportBesideFloor(benchmark::State& state, QImage& picture, Pass pass)
{
    const ScopedPictureWorkThreads one_thread(1);
    const bench::RoundTimes t = bench::MeasureRounds(state, 1, pass, [&] { FloorPass(picture); });
    state.counters["ns_per_pixel"] = bench::Median(t.ours) * 1e9 / kPixels;
    state.counters["floor_ns_per_pixel"] = bench::Median(t.reference) * 1e9 / kPixels;
    bench::ReportRatio(state, "x_floor", bench::RoundRatios(t.ours, t.reference));
}

void BM_RenderBitPlanes(benchmark::State& state)
{
    QImage& picture = Picture();
    const bool colour = state.range(0) != 0;
    ReportBesideFloor(state, picture, [&] { RenderBitPlanes(true, true, true, colour, picture); });
    state.SetLabel(colour ? "colour" : "grey");
}

void BM_ZeroHiddenBits(benchmark::State& state)
{
    QImage& picture = Picture();
    ReportBesideFloor(state, picture, [&] { ZeroHiddenBits(picture); });
}

// Writes only a fifth of the pixels, at random places; ns_per_pixel counts every pixel.
void BM_RandomizeHiddenBits(benchmark::State& state)
{
    QImage& picture = Picture();
    ReportBesideFloor(state, picture, [&] {
        ClockSeededDraw draw;
        RandomizeHiddenBits(picture, draw);
    });
}

// "Random clear" at 24 and at 100 megapixels in the same run: writes at random places across the
// whole picture grow faster than the pixel count unless they are ordered for the cache.
void BM_RandomizeHiddenBitsGrowth(benchmark::State& state)
{
    QImage large(10000, 10000, QImage::Format_RGB32);
    large.fill(0xFF808080u);
    double small_seconds = 0, large_seconds = 0;
    for (auto _ : state) {
        double start = bench::ThreadSeconds();
        ClockSeededDraw small_draw;
        RandomizeHiddenBits(Picture(), small_draw);
        small_seconds += bench::ThreadSeconds() - start;
        start = bench::ThreadSeconds();
        ClockSeededDraw large_draw;
        RandomizeHiddenBits(large, large_draw);
        large_seconds += bench::ThreadSeconds() - start;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ms_24MP"] = small_seconds / n * 1e3;
    state.counters["ms_100MP"] = large_seconds / n * 1e3;
    state.counters["x_growth"] = large_seconds / small_seconds;
    state.counters["x_pixels"] = 1e8 / kPixels;
}

BENCHMARK(BM_RenderBitPlanes)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZeroHiddenBits)->Unit(benchmark::kMillisecond);
// A round outlasts half the default measuring time: without a count it would run twice.
BENCHMARK(BM_RandomizeHiddenBits)->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomizeHiddenBitsGrowth)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
} // namespace velmoran
