#pragma once
// Times the engine and a reference alternately inside one benchmark, so that both see the same
// machine state, and reports both per pixel touched with their ratio. The clock is the thread's
// CPU time: on a shared machine a wall clock also counts the time other processes hold the
// core, while stalls on memory, which are what these walks are about, still count in full.

#include "../thread_clock.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <utility>

namespace velmoran::bench {

// Seconds of thread CPU time spent in each of two alternating calls, summed over the run.
template <class Engine, class Reference>
std::pair<double, double> MeasurePaired(benchmark::State& state, Engine&& engine, Reference&& reference)
{
    double engineSeconds = 0;
    double referenceSeconds = 0;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        engine();
        const double middle = ThreadSeconds();
        reference();
        const double end = ThreadSeconds();
        engineSeconds += middle - start;
        referenceSeconds += end - middle;
    }
    return {engineSeconds, referenceSeconds};
}

// Sets the counters "ns/px" (engine) and "ref_ns/px" (reference) per pixel touched and returns
// engine time / reference time.
template <class Engine, class Reference>
double ReportPerPixel(benchmark::State& state, std::int64_t pixelsTouched, Engine&& engine, Reference&& reference)
{
    const auto [engineSeconds, referenceSeconds] = MeasurePaired(state, engine, reference);
    const double pixels = static_cast<double>(pixelsTouched) * static_cast<double>(state.iterations());
    state.counters["ns/px"] = engineSeconds / pixels * 1e9;
    state.counters["ref_ns/px"] = referenceSeconds / pixels * 1e9;
    return engineSeconds / referenceSeconds;
}

} // namespace velmoran::bench
