#pragma once
// The clock of every benchmark here: the calling thread's CPU time. On a shared machine a wall
// clock also counts the time other processes hold the core; stalls on memory still count.

#include <ctime>

namespace velmoran::bench {

inline double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace velmoran::bench
