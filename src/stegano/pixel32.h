#pragma once
// One pixel as a 32-bit word: blue in bits 0-7, green 8-15, red 16-23 and a fourth byte
// (alpha or padding) in 24-31. A hidden "group" is three bits: group bit 0 is the red LSB
// (pixel bit 16), group bit 1 the green LSB (bit 8), group bit 2 the blue LSB (bit 0).
// Changing this mapping changes every picture the program has ever written.

#include <cstdint>

namespace velmoran {

using Pixel32 = std::uint32_t;

// Both group functions move the three bits with one multiplication by 0x40201 (shifts of 0, 9
// and 18 at once): the nine partial products land on nine distinct bit positions, so no carry
// disturbs the three that matter. They equal the plain shift-and-mask forms bit for bit and sit
// in the innermost loop of every hidden-data operation.
inline constexpr std::uint32_t GroupSpread = 0x40201u;
inline constexpr Pixel32 HiddenBits = 0x00010101u;

// Red LSB, plus green LSB times 2, plus blue LSB times 4.
constexpr std::uint32_t ReadGroup(Pixel32 pixel) noexcept
{
    return (((pixel & HiddenBits) * GroupSpread) >> 16) & 7u;
}

// The pixel with red, green and blue LSB set from bits 0, 1 and 2 of value; all else kept.
constexpr Pixel32 WriteGroup(Pixel32 pixel, std::uint8_t value) noexcept
{
    return (pixel & ~HiddenBits) | ((((value & 7u) * GroupSpread) >> 2) & HiddenBits);
}

constexpr std::uint32_t PlaneMask(bool flag, unsigned bit) noexcept
{
    return flag ? (std::uint32_t{1} << bit) : 0u;
}

} // namespace velmoran
