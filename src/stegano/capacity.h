#pragma once
// Capacities are fractions of the pixel count. The product is taken in 64 bits: a 24-megapixel
// picture times 21 already passes 2^31.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace velmoran {

// pixelCount * numerator / denominator, truncated, held to the 32-bit range the engines report.
constexpr std::int32_t CapacityFraction(std::int64_t pixelCount, std::int64_t numerator,
                                        std::int64_t denominator) noexcept
{
    const std::int64_t bytes = pixelCount * numerator / denominator;
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(bytes, std::numeric_limits<std::int32_t>::max()));
}

} // namespace velmoran
