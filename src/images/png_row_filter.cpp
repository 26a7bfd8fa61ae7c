/*
 * Chooses a PNG filter for a row by trying them all. FilterRow runs four filters into four slots
 * of the caller's scratch space, scores each result and the raw row, and copies the cheapest
 * behind its type byte. Nothing is kept between calls, so threads can filter different rows at
 * once if each has its own out and scratch.
 */
#include "png_row_filter.h"

#include <cstdlib>
#include <cstring>

namespace velmoran {
namespace {

// These values are stored in the file and also index candidates in FilterRow, so they cannot be
// renumbered.
enum FilterType : std::uint8_t { kNone = 0, kSub = 1, kUp = 2, kAverage = 3, kPaeth = 4 };

// Written without branches (p - a = b - c, p - b = a - c) so that the compiler can vectorise it.
std::uint8_t PaethPredictor(std::int16_t a, std::int16_t b, std::int16_t c)
{
    // With a = 10, b = 20, c = 12 the distances are 8, 2 and 6, so b is chosen.
    const std::int16_t pa = static_cast<std::int16_t>(std::abs(b - c));
    const std::int16_t pb = static_cast<std::int16_t>(std::abs(a - c));
    const std::int16_t pc = static_cast<std::int16_t>(std::abs(a + b - 2 * c));
    // Ties go to a, then b, then c. Decoders use the same order, and another one would corrupt
    // pixels.
    const std::int16_t bOrC = pb <= pc ? b : c;
    return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : bOrC);
}

void Sub(const std::uint8_t* raw, std::size_t n, std::size_t bpp, std::uint8_t* out)
{
    // The first pixel has no left neighbour, which counts as zero. Differences wrap modulo 256: 3
    // - 5 is stored as 254.
    for (std::size_t i = 0; i < bpp; ++i)
        out[i] = raw[i];
    for (std::size_t i = bpp; i < n; ++i)
        out[i] = static_cast<std::uint8_t>(raw[i] - raw[i - bpp]);
}

void Up(const std::uint8_t* raw, const std::uint8_t* prev, std::size_t n, std::uint8_t* out)
{
    for (std::size_t i = 0; i < n; ++i)
        out[i] = static_cast<std::uint8_t>(raw[i] - prev[i]);
}

void Average(const std::uint8_t* raw, const std::uint8_t* prev, std::size_t n, std::size_t bpp,
             std::uint8_t* out)
{
    for (std::size_t i = 0; i < bpp; ++i)
        out[i] = static_cast<std::uint8_t>(raw[i] - (prev[i] >> 1));
    // The sum is an int, so 255 + 255 halves to 255 without losing its carry.
    for (std::size_t i = bpp; i < n; ++i)
        out[i] = static_cast<std::uint8_t>(raw[i] - ((raw[i - bpp] + prev[i]) >> 1));
}

void Paeth(const std::uint8_t* raw, const std::uint8_t* prev, std::size_t n, std::size_t bpp,
           std::uint8_t* out)
{
    // With a and c zero the predictor always gives b, so the first pixel needs no call.
    for (std::size_t i = 0; i < bpp; ++i)
        out[i] = static_cast<std::uint8_t>(raw[i] - prev[i]);
    for (std::size_t i = bpp; i < n; ++i)
        out[i] = static_cast<std::uint8_t>(raw[i] - PaethPredictor(raw[i - bpp], prev[i],
                                                                   prev[i - bpp]));
}

std::uint64_t Cost(const std::uint8_t* filtered, std::size_t n)
{
    std::uint64_t sum = 0;
    // Read as signed, 254 is -2 and costs 2.
    for (std::size_t i = 0; i < n; ++i)
        sum += static_cast<std::uint64_t>(std::abs(static_cast<std::int8_t>(filtered[i])));
    return sum;
}

} // namespace

void FilterRow(const std::uint8_t* raw, const std::uint8_t* previous, std::size_t rowBytes,
               std::size_t bpp, std::uint8_t* out, std::uint8_t* scratch)
{
    // Slot 0 stays null because kNone copies straight from raw.
    std::uint8_t* candidates[5] = {nullptr, scratch, scratch + rowBytes, scratch + 2 * rowBytes,
                                   scratch + 3 * rowBytes};
    Sub(raw, rowBytes, bpp, candidates[kSub]);
    Up(raw, previous, rowBytes, candidates[kUp]);
    Average(raw, previous, rowBytes, bpp, candidates[kAverage]);
    Paeth(raw, previous, rowBytes, bpp, candidates[kPaeth]);

    std::uint8_t best = kNone;
    std::uint64_t bestCost = Cost(raw, rowBytes);
    for (std::uint8_t type = kSub; type <= kPaeth; ++type) {
        const std::uint64_t cost = Cost(candidates[type], rowBytes);
        // A tie keeps the earlier type, so an all-zero row stays unfiltered.
        if (cost < bestCost) {
            best = type;
            bestCost = cost;
        }
    }
    out[0] = best;
    std::memcpy(out + 1, best == kNone ? raw : candidates[best], rowBytes);
}

} // namespace velmoran
