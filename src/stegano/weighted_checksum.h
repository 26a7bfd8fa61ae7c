#pragma once
// The sum that closes every hidden frame: byte i weighs ChecksumWeights[i mod 25]. Frames keep
// only the low 24 bits.

#include <array>
#include <cstdint>
#include <span>

namespace velmoran {

// 1 and then the first 24 primes.
inline constexpr std::array<std::uint32_t, 25> ChecksumWeights{
    1, 2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53, 59, 61, 67, 71, 73, 79, 83, 89};

// Sum modulo 2^32 of every byte times its weight; 0 for no bytes.
std::uint32_t WeightedChecksum(std::span<const std::uint8_t> bytes) noexcept;

} // namespace velmoran
