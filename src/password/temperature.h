#pragma once
// The temperature cue's switch between Celsius and Fahrenheit.

#include <cstdint>

namespace velmoran {

struct TemperatureRange {
    int minimum;
    int maximum;
};

// The ranges the temperature cue takes when its scale is switched.
inline constexpr TemperatureRange kFahrenheitRange{-94, 158};
inline constexpr TemperatureRange kCelsiusRange{-70, 70};

// c * 9 / 5 + 32, in that order.
double CelsiusToFahrenheit(double celsius) noexcept;
// (f - 32) * 5 / 9, in that order.
double FahrenheitToCelsius(double fahrenheit) noexcept;

// Nearest integer, halves to the even neighbour (98.5 -> 98, 99.5 -> 100); values beyond the
// 64-bit range give its nearest end, NaN gives 0.
std::int64_t RoundHalfEven(double value) noexcept;

} // namespace velmoran
