#pragma once
// Times our code and a reference implementation alternately inside one benchmark, so that both
// see the same machine state, and reports both figures with their ratio as counters. Time is
// the thread's CPU time, so that other processes on a busy machine do not count; each timed
// stretch runs a batch of calls to keep the clock's own cost out of the figures.

#include "../thread_clock.h"

#include <benchmark/benchmark.h>

#include <cstddef>

namespace velmoran::bench {

struct PairedSeconds {
    double ours = 0;
    double reference = 0;
    double calls = 0;
};

template <class Ours, class Reference>
PairedSeconds MeasurePaired(benchmark::State& state, int batch, Ours&& ours, Reference&& reference)
{
    PairedSeconds total;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        for (int i = 0; i < batch; ++i)
            ours();
        const double middle = ThreadSeconds();
        for (int i = 0; i < batch; ++i)
            reference();
        const double end = ThreadSeconds();
        total.ours += middle - start;
        total.reference += end - middle;
        total.calls += batch;
    }
    return total;
}

// Throughput of both in MB/s; "speed_x_ref" above 1 means ours is faster.
template <class Ours, class Reference>
void ReportThroughput(benchmark::State& state, std::size_t bytesPerCall, Ours&& ours, Reference&& reference)
{
    const PairedSeconds s = MeasurePaired(state, 1, ours, reference);
    const double megabytes = static_cast<double>(bytesPerCall) * s.calls / 1e6;
    state.counters["ours_MB/s"] = megabytes / s.ours;
    state.counters["ref_MB/s"] = megabytes / s.reference;
    state.counters["speed_x_ref"] = s.reference / s.ours;
}

// Time per call of both in microseconds; "time_x_ref" below 1 means ours is faster.
template <class Ours, class Reference>
void ReportCallTime(benchmark::State& state, Ours&& ours, Reference&& reference)
{
    const PairedSeconds s = MeasurePaired(state, 256, ours, reference);
    state.counters["ours_us"] = s.ours / s.calls * 1e6;
    state.counters["ref_us"] = s.reference / s.calls * 1e6;
    state.counters["time_x_ref"] = s.ours / s.reference;
}

} // namespace velmoran::bench
