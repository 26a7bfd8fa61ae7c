#pragma once
// The AES S-box, its inverse and the combined round tables, computed at compile time from their
// definitions: the S-box is the multiplicative inverse in GF(2^8) (polynomial 0x11B) followed by
// the affine map; a round table entry is one S-box output times one column of MixColumns
// (InvMixColumns for the decryption tables), rotated for each of the four byte positions.
// Words hold a column little-endian: the state's first byte (row 0) in the low bits.

#include <array>
#include <cstdint>

namespace velmoran::rijndael {

using ByteTable = std::array<std::uint8_t, 256>;
using WordTable = std::array<std::uint32_t, 256>;

constexpr std::uint8_t Times(std::uint8_t a, std::uint8_t b) noexcept
{
    std::uint8_t product = 0;
    while (b != 0) {
        if (b & 1)
            product ^= a;
        a = static_cast<std::uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1B : 0));
        b >>= 1;
    }
    return product;
}

// a^254 by square-and-multiply: the multiplicative inverse of a, since a^255 = 1 for every a other
// than 0, and 0 for 0 as the S-box wants. About fifteen products per byte keep the whole table
// within every compiler's budget for compile-time evaluation (clang allows about a million steps;
// searching all 255 candidates for each byte takes far more).
constexpr std::uint8_t Inverse(std::uint8_t a) noexcept
{
    std::uint8_t result = 1;
    for (int exponent = 254; exponent != 0; exponent >>= 1) {
        if (exponent & 1)
            result = Times(result, a);
        a = Times(a, a);
    }
    return result;
}

constexpr ByteTable MakeSBox() noexcept
{
    ByteTable box{};
    for (int x = 0; x < 256; ++x) {
        const std::uint8_t inverse = Inverse(static_cast<std::uint8_t>(x));
        std::uint8_t s = 0x63;
        for (int shift = 0; shift < 5; ++shift)
            s ^= static_cast<std::uint8_t>((inverse << shift) | (inverse >> ((8 - shift) & 7)));
        box[static_cast<std::size_t>(x)] = s;
    }
    return box;
}

constexpr ByteTable MakeInverse(const ByteTable& box) noexcept
{
    ByteTable inverse{};
    for (int x = 0; x < 256; ++x)
        inverse[box[static_cast<std::size_t>(x)]] = static_cast<std::uint8_t>(x);
    return inverse;
}

constexpr std::uint32_t RotateLeft(std::uint32_t w, int bits) noexcept
{
    return bits == 0 ? w : (w << bits) | (w >> (32 - bits));
}

// Column of four multipliers (rows 0 to 3) applied to box[x], moved down by position rows.
constexpr WordTable MakeRoundTable(const ByteTable& box, const std::array<std::uint8_t, 4>& column,
                                   int position) noexcept
{
    WordTable table{};
    for (std::size_t x = 0; x < 256; ++x) {
        std::uint32_t w = 0;
        for (int row = 0; row < 4; ++row)
            w |= std::uint32_t{Times(box[x], column[static_cast<std::size_t>(row)])} << (8 * row);
        table[x] = RotateLeft(w, 8 * position);
    }
    return table;
}

inline constexpr ByteTable kSBox = MakeSBox();
inline constexpr ByteTable kInverseSBox = MakeInverse(kSBox);

constexpr std::array<std::uint8_t, 4> kMixColumn{2, 1, 1, 3};
constexpr std::array<std::uint8_t, 4> kInverseMixColumn{14, 9, 13, 11};

inline constexpr std::array<WordTable, 4> kEncryptTables{
    MakeRoundTable(kSBox, kMixColumn, 0), MakeRoundTable(kSBox, kMixColumn, 1),
    MakeRoundTable(kSBox, kMixColumn, 2), MakeRoundTable(kSBox, kMixColumn, 3)};
inline constexpr std::array<WordTable, 4> kDecryptTables{
    MakeRoundTable(kInverseSBox, kInverseMixColumn, 0), MakeRoundTable(kInverseSBox, kInverseMixColumn, 1),
    MakeRoundTable(kInverseSBox, kInverseMixColumn, 2), MakeRoundTable(kInverseSBox, kInverseMixColumn, 3)};

} // namespace velmoran::rijndael
