#pragma once
// Times the engine and a reference in alternating rounds inside one benchmark
// (../paired_rounds.h) and reports both per pixel touched. The clock is the thread's CPU time:
// on a shared machine a wall clock also counts the time other processes hold the core, while
// stalls on memory, which are what these walks are about, still count in full.

#include "../paired_rounds.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace velmoran::bench {

// Sets the counters "ns/px" (engine) and "ref_ns/px" (reference), the medians over the rounds
// per pixel touched, and returns the times of every round for the caller's ratio.
template <class Engine, class Reference>
RoundTimes ReportPerPixel(benchmark::State& state, std::int64_t pixelsTouched, Engine&& engine, Reference&& reference)
{
    RoundTimes t = MeasureRounds(state, 1, engine, reference);
    const auto pixels = static_cast<double>(pixelsTouched);
    state.counters["ns/px"] = Median(t.ours) / pixels * 1e9;
    state.counters["ref_ns/px"] = Median(t.reference) / pixels * 1e9;
    return t;
}

} // namespace velmoran::bench
