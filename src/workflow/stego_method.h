#pragma once
// The two ways a message is laid over a picture, and the key block that steers "Random X".

#include <array>
#include <cstdint>

namespace velmoran {

// The values are the items of the window's algorithm radio group.
enum class StegoMethod { Naive = 0, RandomX = 1 };

// The password's key block when "Use password" is ticked, else the digest of the fallback phrase.
using StegoKeyBlock = std::array<std::uint8_t, 64>;

} // namespace velmoran
