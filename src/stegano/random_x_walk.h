#pragma once
// What the "Random X" walk is made of beyond its generators, shared by the engine that takes it
// and the plan that draws it ahead: how far ahead tries are drawn, how long it reads by
// neighbourhood, and when a key block is taken to keep the walk on pixels already taken.

#include "stegano.h"

#include <algorithm>
#include <cstddef>

namespace velmoran::random_x_walk {

// Tries are drawn this many ahead of their turn, so that their flags are in the cache by then.
inline constexpr std::size_t Lookahead = 32;

// Runs of at least this many pixels are taken neighbourhood by neighbourhood, in stretches of
// at most MaxStretch pixels.
inline constexpr std::size_t LongRun = 4096;
inline constexpr std::size_t MaxStretch = std::size_t{1} << 19;

// A miss streak longer than this many times the expected number of tries comes by chance with
// a probability below e^-64. It means the key block keeps the walk on pixels already taken: a
// zero seed draws column 0 forever, equal column and row seeds on a square picture draw only
// its diagonal. The walk then ends instead of waiting for a pixel that cannot come.
inline constexpr std::size_t Patience = 64;

inline bool KeyConfinesWalk(std::size_t missStreak, std::size_t visited, std::size_t pixelCount) noexcept
{
    if (missStreak <= Patience)
        return false;
    const std::size_t expectedTries = pixelCount / (pixelCount - visited) + 1;
    return missStreak > Patience * expectedTries;
}

// The pixels of the stretch that an extraction reading a message of whole runs takes when
// `walked` pixels of the message are behind it, in a picture of `pixelCount` pixels: each run is
// cut into stretches from its start.
inline std::size_t MessageStretch(std::size_t pixelCount, std::size_t walked) noexcept
{
    const std::size_t intoRun = walked % TStegano::PixelsPerRun;
    return std::min({TStegano::PixelsPerRun - intoRun, pixelCount, MaxStretch});
}

} // namespace velmoran::random_x_walk
