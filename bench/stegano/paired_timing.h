#pragma once
// Times the engine and a reference alternately inside one benchmark, so that both see the same
// machine state, and reports both per pixel touched with their ratio.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace velmoran::bench {

// Sets "ns/px" and "ref_ns/px" counters and the ratio counter `ratioName` = reference / engine
// (how many times faster the engine is; below 1 means slower).
template <class Engine, class Reference>
void ReportPerPixel(benchmark::State& state, std::int64_t pixelsTouched, const std::string& ratioName,
                    Engine&& engine, Reference&& reference)
{
    using Clock = std::chrono::steady_clock;
    double engineSeconds = 0;
    double referenceSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        engine();
        const auto middle = Clock::now();
        reference();
        const auto end = Clock::now();
        engineSeconds += std::chrono::duration<double>(middle - start).count();
        referenceSeconds += std::chrono::duration<double>(end - middle).count();
    }
    const double pixels = static_cast<double>(pixelsTouched) * static_cast<double>(state.iterations());
    state.counters["ns/px"] = engineSeconds / pixels * 1e9;
    state.counters["ref_ns/px"] = referenceSeconds / pixels * 1e9;
    state.counters[ratioName] = referenceSeconds / engineSeconds;
}

} // namespace velmoran::bench
