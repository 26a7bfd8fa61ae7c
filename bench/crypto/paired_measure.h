#pragma once
// Throughput and call time of our code beside a reference implementation, in alternating
// rounds within one benchmark (../paired_rounds.h): each figure is the median over the rounds,
// each ratio the median of the per-round ratios, with its quartiles.

#include "../paired_rounds.h"

#include <benchmark/benchmark.h>

#include <cstddef>

namespace velmoran::bench {

// Throughput of both in MB/s; "speed_x_ref" above 1 means ours is faster.
template <class Ours, class Reference>
void ReportThroughput(benchmark::State& state, std::size_t bytesPerCall, Ours&& ours, Reference&& reference)
{
    const RoundTimes t = MeasureRounds(state, 1, ours, reference);
    const double megabytes = static_cast<double>(bytesPerCall) / 1e6;
    state.counters["ours_MB/s"] = megabytes / Median(t.ours);
    state.counters["ref_MB/s"] = megabytes / Median(t.reference);
    ReportRatio(state, "speed_x_ref", RoundRatios(t.reference, t.ours));
}

// Time per call of both in microseconds; "time_x_ref" below 1 means ours is faster.
template <class Ours, class Reference>
void ReportCallTime(benchmark::State& state, Ours&& ours, Reference&& reference)
{
    const RoundTimes t = MeasureRounds(state, 256, ours, reference);
    state.counters["ours_us"] = Median(t.ours) * 1e6;
    state.counters["ref_us"] = Median(t.reference) * 1e6;
    ReportRatio(state, "time_x_ref", RoundRatios(t.ours, t.reference));
}

} // namespace velmoran::bench
