#pragma once
// One pixel as a 32-bit word: blue in bits 0-7, green 8-15, red 16-23 and a fourth byte
// (alpha or padding) in 24-31. A hidden "group" is three bits: group bit 0 is the red LSB
// (pixel bit 16), group bit 1 the green LSB (bit 8), group bit 2 the blue LSB (bit 0).
// Changing this mapping changes every picture the program has ever written.

#include <cstdint>

namespace velmoran {

using Pixel32 = std::uint32_t;

constexpr std::uint32_t ReadGroup(Pixel32 pixel) noexcept
{
    return ((pixel >> 16) & 1u) | (((pixel >> 8) & 1u) << 1) | ((pixel & 1u) << 2);
}

constexpr Pixel32 WriteGroup(Pixel32 pixel, std::uint8_t value) noexcept
{
    const std::uint32_t v = value;
    return (pixel & 0xFFFEFEFEu) | ((v & 1u) << 16) | (((v >> 1) & 1u) << 8) | ((v >> 2) & 1u);
}

constexpr std::uint32_t PlaneMask(bool flag, unsigned bit) noexcept
{
    return flag ? (std::uint32_t{1} << bit) : 0u;
}

} // namespace velmoran
