/*
 * Sums the bytes in one pass, the weight index wrapping after the 25th byte, so byte 25 weighs 1
 * again.
 */
#include "weighted_checksum.h"

namespace velmoran {

std::uint32_t WeightedChecksum(std::span<const std::uint8_t> bytes) noexcept
{
    std::uint32_t sum = 0;
    std::size_t weight = 0;
    for (const std::uint8_t b : bytes) {
        sum += b * ChecksumWeights[weight];
        if (++weight == ChecksumWeights.size())
            weight = 0;
    }
    return sum;
}

} // namespace velmoran
