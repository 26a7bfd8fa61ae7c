// The estimate of detectability of a 24-megapixel photo beside the floor: one pass that reads
// and rewrites every pixel, timed in alternating rounds of the same benchmark. The picture is a
// simulated camera photo laid side by side over the whole area, so that the estimators see
// natural values.
//
// Two figures: the time the user waits, on the wall clock, with the analysis on both cores and
// the floor on one ("x_pass", to be at most 3); and the work, as the thread's CPU time with both
// on one thread ("x_pass_work"). The one-minute load average at the end says how busy the shared
// machine was.

#include "../load_average.h"
#include "../paired_rounds.h"

#include "detectability.h"
#include "side_by_side.h"
#include "simulated_photo.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <cstdint>
#include <vector>

namespace velmoran {
namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

class BigPhoto {
public:
    BigPhoto() : pixels_(static_cast<std::size_t>(kWidth) * kHeight)
    {
        const testing::SimulatedPhoto tile = testing::TakeSimulatedPhoto(640, 400, 7);
        std::vector<Pixel32*> rows;
        for (int y = 0; y < kHeight; ++y) {
            Pixel32* row = pixels_.data() + static_cast<std::size_t>(y) * kWidth;
            const Pixel32* source = tile.pixels.data() + static_cast<std::size_t>(y % tile.height) * tile.width;
            for (int x = 0; x < kWidth; ++x)
                row[x] = source[x % tile.width];
            rows.push_back(row);
        }
        bitmap_.emplace(kWidth, std::move(rows));
    }
    WorkingBitmap& Bitmap() { return *bitmap_; }

    // Every pixel read and rewritten with a key the compiler cannot know to be zero.
    void FloorPass()
    {
        std::uint32_t key = 0;
        benchmark::DoNotOptimize(key);
        for (int y = 0; y < kHeight; ++y) {
            Pixel32* row = bitmap_->RowStart(y);
            for (int x = 0; x < kWidth; ++x)
                row[x] ^= key;
        }
        benchmark::ClobberMemory();
    }

private:
    std::vector<Pixel32> pixels_;
    std::optional<RowTableBitmap> bitmap_;
};

BigPhoto& Photo()
{
    static BigPhoto photo;
    return photo;
}

void Analyse(BigPhoto& photo)
{
    const DetectabilityEstimate estimate = EstimateDetectability(photo.Bitmap());
    benchmark::DoNotOptimize(estimate);
}

double WallSeconds(auto&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_AnalysisBesideOnePass(benchmark::State& state)
{
    BigPhoto& photo = Photo();
    std::vector<double> analysis, pass;
    bool analysisFirst = true;
    for (auto _ : state) {
        const auto analyse = [&] { analysis.push_back(WallSeconds([&] { Analyse(photo); })); };
        const auto floor = [&] { pass.push_back(WallSeconds([&] { photo.FloorPass(); })); };
        bench::RunRound(analysisFirst, analyse, floor);
    }
    state.counters["analysis_ms"] = bench::Median(analysis) * 1e3;
    state.counters["pass_ms"] = bench::Median(pass) * 1e3;
    bench::ReportRatio(state, "x_pass", bench::RoundRatios(analysis, pass));
    state.counters["load1"] = bench::LoadAverage();
}

void BM_AnalysisWorkBesideOnePass(benchmark::State& state)
{
    BigPhoto& photo = Photo();
    const ScopedPictureWorkThreads oneThread(1);
    const bench::RoundTimes t = bench::MeasureRounds(state, 1, [&] { Analyse(photo); }, [&] { photo.FloorPass(); });
    state.counters["analysis_ms"] = bench::Median(t.ours) * 1e3;
    state.counters["pass_ms"] = bench::Median(t.reference) * 1e3;
    bench::ReportRatio(state, "x_pass_work", bench::RoundRatios(t.ours, t.reference));
}

BENCHMARK(BM_AnalysisBesideOnePass)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_AnalysisWorkBesideOnePass)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
} // namespace velmoran
