// The three pixel routines on a 6000 x 4000 picture, each against the floor: a pass that only
// reads and rewrites every pixel. Each reports nanoseconds per pixel and its ratio to the floor.

#include "bit_plane_view.h"
#include "hidden_bit_clearing.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <ctime>
#include <cstdint>
#include <random>

namespace velmoran {
namespace {

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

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

double floorSecondsPerPass = 0.0;

// Times each pass of the loop by hand, so the floor can be kept for the later ratios. CPU time
// of the process, not wall time: the ratios should not depend on what else the machine runs.
template <typename Pass>
double SecondsPerPass(benchmark::State& state, Pass pass)
{
    double total = 0.0;
    for (auto _ : state) {
        const double start = CpuSeconds();
        pass();
        total += CpuSeconds() - start;
    }
    return total / static_cast<double>(state.iterations());
}

void Report(benchmark::State& state, double seconds)
{
    state.counters["ns_per_pixel"] = seconds * 1e9 / kPixels;
    if (floorSecondsPerPass > 0.0)
        state.counters["x_floor"] = seconds / floorSecondsPerPass;
}

void BM_ReadRewriteFloor(benchmark::State& state)
{
    QImage& picture = Picture();
    std::uint32_t key = 0;
    benchmark::DoNotOptimize(key); // the compiler cannot drop a rewrite with an unknown key
    floorSecondsPerPass = SecondsPerPass(state, [&] {
        uchar* bits = picture.bits();
        for (int y = 0; y < kHeight; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(bits + y * picture.bytesPerLine());
            for (int x = 0; x < kWidth; ++x)
                row[x] ^= key;
        }
        benchmark::ClobberMemory();
    });
    Report(state, floorSecondsPerPass);
}

void BM_RenderBitPlanes(benchmark::State& state)
{
    QImage& picture = Picture();
    const bool colour = state.range(0) != 0;
    Report(state,
           SecondsPerPass(state, [&] { RenderBitPlanes(true, true, true, colour, picture); }));
    state.SetLabel(colour ? "colour" : "grey");
}

void BM_ZeroHiddenBits(benchmark::State& state)
{
    QImage& picture = Picture();
    Report(state, SecondsPerPass(state, [&] { ZeroHiddenBits(picture); }));
}

// Writes only a fifth of the pixels, at random places; ns_per_pixel counts every pixel.
void BM_RandomizeHiddenBits(benchmark::State& state)
{
    QImage& picture = Picture();
    Report(state, SecondsPerPass(state, [&] {
        ClockSeededDraw draw;
        RandomizeHiddenBits(picture, draw);
    }));
}

BENCHMARK(BM_ReadRewriteFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderBitPlanes)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZeroHiddenBits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomizeHiddenBits)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velmoran
