#pragma once
// What the "Random X" walk is made of beyond its generators, shared by the engine that takes it
// and the plan that draws it ahead: how far ahead tries are drawn, how long it reads by
// neighbourhood, when a key block is taken to keep the walk on pixels already taken, and how a
// stretch of it is gathered.

#include "stegano.h"

#include "visited_flags.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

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

// Where a gathering of the walk stands besides its generators: the next of the tries drawn
// ahead, the pixels taken, the misses since the last one, and whether the walk is confined.
struct GatherPoint {
    std::size_t next = 0;
    std::size_t visited = 0;
    std::size_t missStreak = 0;
    bool confined = false;
};

// Takes the next `count` free pixels of the walk, from point `at` on, into keep(try, slot), and
// returns how many it found, or nothing when stop() (asked now and then) says so. `ahead` holds
// the tries drawn Lookahead ahead of their turn, each with an `index` into `flags`; draw() draws
// the next. The walk goes without a branch on the flags: at 70 % of a picture whether a try
// finds a free pixel is close to a coin toss, and a mispredicted branch costs more than the rest
// of the try. Every try is kept in the next free slot; only a free pixel moves the slot on.
// Inlined, so that the generators draw() works on stay in registers.
template <class Try, class Draw, class Keep, class Stop>
[[gnu::always_inline]] inline std::optional<std::size_t> GatherFree(std::array<Try, Lookahead>& ahead, GatherPoint& at, VisitedFlags& flags,
                                      std::size_t pixelCount, std::size_t count, Draw draw, Keep keep, Stop stop)
{
    // Tries between two looks at stop(): well under a millisecond.
    constexpr std::size_t TriesPerLook = 4096;
    // Local copies stay in registers; the flags' stores could alias the point's members.
    std::size_t next = at.next;
    std::size_t visited = at.visited;
    std::size_t streak = at.missStreak;
    bool confined = at.confined;
    std::size_t found = 0;
    for (std::size_t tries = 1; found < count && visited < pixelCount && !confined; ++tries) {
        if (tries % TriesPerLook == 0 && stop())
            return std::nullopt;
        const Try candidate = ahead[next];
        ahead[next] = draw();
        next = (next + 1) % Lookahead;
        const std::size_t taken = flags.TestAndSet(candidate.index) ? 1 : 0;
        keep(candidate, found);
        found += 1 - taken;
        visited += 1 - taken;
        streak = (streak + 1) & (0 - taken); // one more miss, or none after a free pixel
        if (streak > Patience)
            confined = KeyConfinesWalk(streak, visited, pixelCount);
    }
    at = {next, visited, streak, confined};
    return found;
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
