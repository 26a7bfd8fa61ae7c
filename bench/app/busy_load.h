#pragma once
// A machine made as busy as a benchmark asks: threads that only spin, at the priority this
// process was started with, as other people's programs run on a shared machine. The load counts
// the work being measured as one runnable thread, and what the machine already runs: on a
// machine that busy already, nothing is added.

#include "../load_average.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace velmoran::bench {

class BusyLoad {
public:
    explicit BusyLoad(int load)
    {
        const int added = std::max(0, load - 1 - static_cast<int>(std::lround(LoadAverage())));
        for (int i = 0; i < added; ++i)
            spinners_.emplace_back([this] {
                while (!stop_.load(std::memory_order_relaxed)) {
                }
            });
    }
    ~BusyLoad() { stop_ = true; } // the threads join as they go
    BusyLoad(const BusyLoad&) = delete;
    BusyLoad& operator=(const BusyLoad&) = delete;

    int ThreadsAdded() const noexcept { return static_cast<int>(spinners_.size()); }

private:
    std::atomic<bool> stop_{false};
    std::vector<std::jthread> spinners_;
};

} // namespace velmoran::bench
