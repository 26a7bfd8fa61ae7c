#pragma once
// Times our code and a reference in alternating rounds inside one benchmark, so that both see
// the same machine state, and reports the median of the per-round ratios with its spread (the
// quartiles): on a busy machine a disturbed round moves a sum of times, hardly a median. Each
// iteration of the benchmark is one round; the order within a round swaps every round, so that
// neither side always runs on the caches the other has just warmed or cleared. The clock is the
// thread's CPU time.

#include "thread_clock.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace velmoran::bench {

// Seconds per call of each side, one entry per round.
struct RoundTimes {
    std::vector<double> ours;
    std::vector<double> reference;
};

// Runs one round's two sides, `a` first when aLeads, and swaps the lead for the next round.
template <class A, class B>
void RunRound(bool& aLeads, A&& a, B&& b)
{
    if (aLeads) {
        a();
        b();
    } else {
        b();
        a();
    }
    aLeads = !aLeads;
}

template <class Ours, class Reference>
RoundTimes MeasureRounds(benchmark::State& state, int callsPerRound, Ours&& ours, Reference&& reference)
{
    const auto timed = [callsPerRound](auto& calls) {
        const double start = ThreadSeconds();
        for (int i = 0; i < callsPerRound; ++i)
            calls();
        return (ThreadSeconds() - start) / callsPerRound;
    };
    RoundTimes times;
    bool oursFirst = true;
    for (auto _ : state)
        RunRound(
            oursFirst, [&] { times.ours.push_back(timed(ours)); },
            [&] { times.reference.push_back(timed(reference)); });
    return times;
}

struct Quartiles {
    double low = 0;
    double median = 0;
    double high = 0;
};

inline Quartiles QuartilesOf(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    const auto at = [&](double fraction) { return values[static_cast<std::size_t>(fraction * (values.size() - 1))]; };
    return {at(0.25), at(0.5), at(0.75)};
}

// numerator[i] / denominator[i] for each round.
inline std::vector<double> RoundRatios(const std::vector<double>& numerator, const std::vector<double>& denominator)
{
    std::vector<double> ratios(numerator.size());
    for (std::size_t i = 0; i < ratios.size(); ++i)
        ratios[i] = denominator[i] > 0 ? numerator[i] / denominator[i] : 0;
    return ratios;
}

// Sets the counters name (the median ratio), name_q1 and name_q3 (its quartiles) and returns
// the median.
inline double ReportRatio(benchmark::State& state, const std::string& name, const std::vector<double>& ratios)
{
    const Quartiles q = QuartilesOf(ratios);
    state.counters[name] = q.median;
    state.counters[name + "_q1"] = q.low;
    state.counters[name + "_q3"] = q.high;
    return q.median;
}

inline double Median(const std::vector<double>& values)
{
    return QuartilesOf(values).median;
}

} // namespace velmoran::bench
