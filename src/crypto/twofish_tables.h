#pragma once
// Twofish's fixed permutations q0 and q1, built at compile time from the designers' 4-bit
// tables, and the MDS tables: each q permutation that ends a column of the function h followed
// by that column of the MDS matrix (GF(2^8) modulo x^8 + x^6 + x^5 + x^3 + 1). The MDS tables
// are computed once per process, on first use, with thread-safe initialisation.

#include <array>
#include <cstdint>

namespace velmoran::twofish {

using ByteTable = std::array<std::uint8_t, 256>;
using WordTable = std::array<std::uint32_t, 256>;
using Nibbles = std::array<std::uint8_t, 16>;

constexpr ByteTable MakeQ(const Nibbles& t0, const Nibbles& t1, const Nibbles& t2, const Nibbles& t3)
{
    auto ror4 = [](unsigned x) { return ((x >> 1) | (x << 3)) & 15u; };
    ByteTable q{};
    for (unsigned x = 0; x < 256; ++x) {
        const unsigned a0 = x >> 4, b0 = x & 15;
        const unsigned a1 = a0 ^ b0, b1 = a0 ^ ror4(b0) ^ ((8 * a0) & 15);
        const unsigned a2 = t0[a1], b2 = t1[b1];
        const unsigned a3 = a2 ^ b2, b3 = a2 ^ ror4(b2) ^ ((8 * a2) & 15);
        const unsigned a4 = t2[a3], b4 = t3[b3];
        q[x] = static_cast<std::uint8_t>(16 * b4 + a4);
    }
    return q;
}

inline constexpr ByteTable kQ0 = MakeQ({0x8, 0x1, 0x7, 0xD, 0x6, 0xF, 0x3, 0x2, 0x0, 0xB, 0x5, 0x9, 0xE, 0xC, 0xA, 0x4},
                                       {0xE, 0xC, 0xB, 0x8, 0x1, 0x2, 0x3, 0x5, 0xF, 0x4, 0xA, 0x6, 0x7, 0x0, 0x9, 0xD},
                                       {0xB, 0xA, 0x5, 0xE, 0x6, 0xD, 0x9, 0x0, 0xC, 0x8, 0xF, 0x3, 0x2, 0x4, 0x7, 0x1},
                                       {0xD, 0x7, 0xF, 0x4, 0x1, 0x2, 0x6, 0xE, 0x9, 0xB, 0x3, 0x0, 0x8, 0x5, 0xC, 0xA});
inline constexpr ByteTable kQ1 = MakeQ({0x2, 0x8, 0xB, 0xD, 0xF, 0x7, 0x6, 0xE, 0x3, 0x1, 0x9, 0x4, 0x0, 0xA, 0xC, 0x5},
                                       {0x1, 0xE, 0x2, 0xB, 0x4, 0xC, 0x3, 0x7, 0x6, 0xD, 0xA, 0x5, 0xF, 0x9, 0x0, 0x8},
                                       {0x4, 0xC, 0x7, 0x5, 0x1, 0x6, 0x9, 0xA, 0x0, 0xE, 0xD, 0x8, 0x2, 0xB, 0x3, 0xF},
                                       {0xB, 0x9, 0x5, 0x1, 0xC, 0x3, 0xD, 0xE, 0x6, 0x4, 0x7, 0xF, 0x2, 0x0, 0x8, 0xA});

// Product in GF(2^8) modulo the given polynomial (without its x^8 term).
constexpr std::uint8_t Times(std::uint8_t a, std::uint8_t b, std::uint8_t reduction) noexcept
{
    std::uint8_t product = 0;
    while (b != 0) {
        if (b & 1)
            product ^= a;
        a = static_cast<std::uint8_t>((a << 1) ^ ((a & 0x80) ? reduction : 0));
        b >>= 1;
    }
    return product;
}

// Entry x of table j: column j of the MDS matrix times the last q permutation of column j.
// The last permutations of the four columns are q1, q0, q1, q0.
const std::array<WordTable, 4>& MdsTables();

} // namespace velmoran::twofish
