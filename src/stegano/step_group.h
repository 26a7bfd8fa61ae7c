#pragma once
// The ±1 counterpart of WriteGroup: a channel whose lowest bit must change moves one up or down
// instead of having that bit flipped. The lowest bits come out the same as WriteGroup's.

#include "pixel32.h"

#include <cstdint>

namespace velmoran {

namespace step_group_detail {

// Bit 0 of every byte of x that is zero; every other bit clear. Exact for each byte: adding
// 0x7F to the low seven bits of a byte never carries into the next one.
constexpr std::uint32_t ZeroBytes(std::uint32_t x) noexcept
{
    return ~(((x & 0x7F7F7F7Fu) + 0x7F7F7F7Fu) | x | 0x7F7F7F7Fu) >> 7;
}

} // namespace step_group_detail

// The pixel with red, green and blue LSB set from bits 0, 1 and 2 of value, as WriteGroup sets
// them; a channel whose LSB changes goes one up where its bit of `directions` (a group, mapped
// like value) is set and one down where it is clear, except that 0 always goes up and 255
// always down. Channels that keep their LSB, and the fourth byte, are unchanged.
constexpr Pixel32 StepGroup(Pixel32 pixel, std::uint8_t value, std::uint8_t directions) noexcept
{
    using step_group_detail::ZeroBytes;
    const Pixel32 flipped = WriteGroup(pixel, value);
    const Pixel32 changing = (pixel ^ flipped) & HiddenBits;
    const Pixel32 up = WriteGroup(0, directions);
    // The flip is one step already: up from an even value, down from an odd one. A channel that
    // is to go the other way moves two further, which never leaves the channel: an even value
    // going down is at least 2 (0 only goes up), an odd one going up at most 253.
    const Pixel32 evenGoingDown = changing & ~pixel & ~up & ~ZeroBytes(pixel);
    const Pixel32 oddGoingUp = changing & pixel & up & ~ZeroBytes(~pixel);
    return flipped + (oddGoingUp << 1) - (evenGoingDown << 1);
}

} // namespace velmoran
