#pragma once
// Times our code and a reference implementation alternately inside one benchmark, so that both
// see the same machine state, and reports both figures with their ratio as counters.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>

namespace velmoran::bench {

struct PairedSeconds {
    double ours = 0;
    double reference = 0;
};

template <class Ours, class Reference>
PairedSeconds MeasurePaired(benchmark::State& state, Ours&& ours, Reference&& reference)
{
    using Clock = std::chrono::steady_clock;
    PairedSeconds total;
    for (auto _ : state) {
        const auto start = Clock::now();
        ours();
        const auto middle = Clock::now();
        reference();
        const auto end = Clock::now();
        total.ours += std::chrono::duration<double>(middle - start).count();
        total.reference += std::chrono::duration<double>(end - middle).count();
    }
    return total;
}

// Throughput of both in MB/s; "speed_x_ref" above 1 means ours is faster.
template <class Ours, class Reference>
void ReportThroughput(benchmark::State& state, std::size_t bytesPerCall, Ours&& ours, Reference&& reference)
{
    const PairedSeconds s = MeasurePaired(state, ours, reference);
    const double megabytes = static_cast<double>(bytesPerCall) * static_cast<double>(state.iterations()) / 1e6;
    state.counters["ours_MB/s"] = megabytes / s.ours;
    state.counters["ref_MB/s"] = megabytes / s.reference;
    state.counters["speed_x_ref"] = s.reference / s.ours;
}

// Time per call of both in microseconds; "time_x_ref" below 1 means ours is faster.
template <class Ours, class Reference>
void ReportCallTime(benchmark::State& state, Ours&& ours, Reference&& reference)
{
    const PairedSeconds s = MeasurePaired(state, ours, reference);
    const double calls = static_cast<double>(state.iterations());
    state.counters["ours_us"] = s.ours / calls * 1e6;
    state.counters["ref_us"] = s.reference / calls * 1e6;
    state.counters["time_x_ref"] = s.ours / s.reference;
}

} // namespace velmoran::bench
