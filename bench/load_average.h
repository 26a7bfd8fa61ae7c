#pragma once
// The one-minute load average at the end of a benchmark says how busy the shared machine was.

#include <cstdio>

namespace velmoran::bench {

inline double LoadAverage()
{
    double load = 0;
    if (FILE* file = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(file, "%lf", &load) != 1)
            load = 0;
        std::fclose(file);
    }
    return load;
}

} // namespace velmoran::bench
