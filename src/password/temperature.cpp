#include "temperature.h"

#include <cmath>
#include <limits>

namespace velmoran {

double CelsiusToFahrenheit(double celsius) noexcept
{
    return celsius * 9 / 5 + 32;
}

double FahrenheitToCelsius(double fahrenheit) noexcept
{
    return (fahrenheit - 32) * 5 / 9;
}

std::int64_t RoundHalfEven(double value) noexcept
{
    using Limits = std::numeric_limits<std::int64_t>;
    // 2^63 is exact as a double; everything at or beyond it cannot be converted.
    constexpr double kTwoTo63 = 9223372036854775808.0;
    if (std::isnan(value))
        return 0;
    if (value >= kTwoTo63)
        return Limits::max();
    if (value < -kTwoTo63)
        return Limits::min();
    double rounded = std::round(value); // halves away from zero
    if (std::fabs(value - std::trunc(value)) == 0.5)
        rounded = 2 * std::round(value / 2);
    return static_cast<std::int64_t>(rounded);
}

} // namespace velmoran
