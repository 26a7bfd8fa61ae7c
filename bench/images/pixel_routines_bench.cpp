// The three pixel routines on a 6000 x 4000 picture, each beside the floor: a pass that only
// reads and rewrites every pixel, timed in alternating rounds of the same benchmark. Each
// reports nanoseconds per pixel of both and the median of the per-round ratios to the floor
// with its quartiles.

#include "../paired_rounds.h"

#include "bit_plane_view.h"
#include "hidden_bit_clearing.h"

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

template <typename Pass>
void ReportBesideFloor(benchmark::State& state, QImage& picture, Pass pass)
{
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

BENCHMARK(BM_RenderBitPlanes)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZeroHiddenBits)->Unit(benchmark::kMillisecond);
// A round outlasts half the default measuring time: without a count it would run twice.
BENCHMARK(BM_RandomizeHiddenBits)->Iterations(9)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velmoran
