/*
 * Prints the date into a local buffer with snprintf, whose returned length sets how much becomes
 * the string.
 */
#include "date_fragment.h"

#include <cstdio>

namespace velmoran {

std::string DateFragment(int year, int month, int day, char separator)
{
    char text[32];
    const int length = std::snprintf(text, sizeof text, "_%04d%c%02d%c%02d_", year, separator,
                                     month, separator, day);
    return std::string(text, static_cast<std::size_t>(length));
}

} // namespace velmoran
