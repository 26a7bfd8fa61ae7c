#pragma once
// The AES key expansion (FIPS-197 section 5.2), shared by both Rijndael engines; each supplies
// its own SubWord, so that the engine on AES instructions looks nothing up in a table.

#include "rijndael_tables.h"

#include <cstdint>

namespace velmoran::rijndael {

// Column words are little-endian: row 0 in the low byte.
inline std::uint32_t LoadColumn(const std::uint8_t* p) noexcept
{
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}

// Fills words[0 .. 4 * (nk + 7)) from the key of nk words (4, 6 or 8) in key.
template <class SubWordFunction>
void ExpandKeyWords(const std::uint8_t* key, int nk, std::uint32_t* words, SubWordFunction subWord)
{
    for (int i = 0; i < nk; ++i)
        words[i] = LoadColumn(key + 4 * i);
    std::uint8_t roundConstant = 1;
    for (int i = nk; i < 4 * (nk + 7); ++i) {
        std::uint32_t t = words[i - 1];
        if (i % nk == 0) {
            t = subWord((t >> 8) | (t << 24)) ^ roundConstant; // RotWord, then the constant in row 0
            roundConstant = Times(roundConstant, 2);
        } else if (nk == 8 && i % nk == 4) {
            t = subWord(t);
        }
        words[i] = words[i - nk] ^ t;
    }
}

} // namespace velmoran::rijndael
