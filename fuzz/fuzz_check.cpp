/*
 * Returns when the property holds; otherwise names it on stderr and aborts.
 */
#include "fuzz_check.h"

#include <cstdio>
#include <cstdlib>

namespace velmoran {

void FuzzCheck(bool holds, const char* property)
{
    if (holds)
        return;
    std::fprintf(stderr, "Property broken: %s\n", property);
    std::abort();
}

} // namespace velmoran
