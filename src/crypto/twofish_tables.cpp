/*
 * Computes the word tables that join a column's closing q permutation and its MDS multiplication
 * in one look-up. MdsTables returns the same array on each call, so callers may keep the
 * reference.
 */
#include "twofish_tables.h"

namespace velmoran::twofish {
namespace {

constexpr std::uint8_t kMdsReduction = 0x69; // x^8 + x^6 + x^5 + x^3 + 1

// The MDS matrix by columns: kMdsColumns[j][i] is row i of column j.
constexpr std::uint8_t kMdsColumns[4][4] = {
    {0x01, 0x5B, 0xEF, 0xEF},
    {0xEF, 0xEF, 0x5B, 0x01},
    {0x5B, 0xEF, 0x01, 0xEF},
    {0x5B, 0x01, 0xEF, 0x5B},
};

std::array<WordTable, 4> ComputeMdsTables()
{
    const ByteTable* const lastQ[4] = {&kQ1, &kQ0, &kQ1, &kQ0};
    std::array<WordTable, 4> tables{};
    for (std::size_t j = 0; j < 4; ++j) {
        for (std::size_t x = 0; x < 256; ++x) {
            const std::uint8_t y = (*lastQ[j])[x];
            // Row 0 is the low byte: for j = 0 and y = 1 the word is 0xEFEF5B01.
            std::uint32_t w = 0;
            for (int i = 0; i < 4; ++i)
                w |= std::uint32_t{Times(kMdsColumns[j][i], y, kMdsReduction)} << (8 * i);
            tables[j][x] = w;
        }
    }
    return tables;
}

} // namespace

const std::array<WordTable, 4>& MdsTables()
{
    static const std::array<WordTable, 4> tables = ComputeMdsTables();
    return tables;
}

} // namespace velmoran::twofish
