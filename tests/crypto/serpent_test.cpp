#include "serpent.h"
#include "serpent_sboxes.h"


#include <gtest/gtest.h>

namespace velmoran {
namespace {

// The published vectors run on every path in published_vectors_test.cpp.
TEST(Serpent, SelfTestPasses)
{
    EXPECT_TRUE(TSerpent::RunSelfTest());
}

// The Boolean formulas against the S-box tables of the Serpent submission: bit b of word i is
// bit i of the 4-bit value in bitslice position b.
TEST(Serpent, BitslicedSBoxesMatchTheirTables)
{
    const int boxes[8][16] = {
        {3, 8, 15, 1, 10, 6, 5, 11, 14, 13, 4, 2, 7, 0, 9, 12},
        {15, 12, 2, 7, 9, 0, 5, 10, 1, 11, 14, 8, 6, 13, 3, 4},
        {8, 6, 7, 9, 3, 12, 10, 15, 13, 1, 14, 4, 0, 11, 5, 2},
        {0, 15, 11, 8, 12, 9, 6, 3, 13, 1, 2, 4, 10, 7, 5, 14},
        {1, 15, 8, 3, 12, 0, 11, 6, 2, 5, 4, 10, 9, 14, 7, 13},
        {15, 5, 2, 11, 4, 10, 9, 12, 0, 3, 14, 8, 13, 6, 7, 1},
        {7, 2, 12, 5, 8, 4, 6, 11, 14, 9, 1, 15, 13, 3, 10, 0},
        {1, 13, 15, 0, 14, 8, 2, 11, 7, 4, 12, 10, 9, 3, 5, 6},
    };
    // Bitslice position n (n = 0..15, repeated twice) holds the input value n.
    serpent::Words inputs{};
    for (int n = 0; n < 32; ++n) {
        inputs.r0 |= std::uint32_t((n >> 0) & 1) << n;
        inputs.r1 |= std::uint32_t((n >> 1) & 1) << n;
        inputs.r2 |= std::uint32_t((n >> 2) & 1) << n;
        inputs.r3 |= std::uint32_t((n >> 3) & 1) << n;
    }
    auto valueAt = [](const serpent::Words& x, int n) {
        return static_cast<int>(((x.r0 >> n) & 1) | (((x.r1 >> n) & 1) << 1) | (((x.r2 >> n) & 1) << 2) |
                                (((x.r3 >> n) & 1) << 3));
    };
    using SBox = void (*)(serpent::Words&) noexcept;
    const SBox inverses[8] = {serpent::InverseS0, serpent::InverseS1, serpent::InverseS2, serpent::InverseS3,
                              serpent::InverseS4, serpent::InverseS5, serpent::InverseS6, serpent::InverseS7};
    for (int box = 0; box < 8; ++box) {
        serpent::Words forward = inputs;
        serpent::ApplySBox(box, forward);
        serpent::Words back = forward;
        inverses[box](back);
        for (int n = 0; n < 32; ++n) {
            EXPECT_EQ(valueAt(forward, n), boxes[box][n & 15]) << "S" << box << " of " << n;
            EXPECT_EQ(valueAt(back, n), n & 15) << "inverse S" << box << " of " << boxes[box][n & 15];
        }
    }
}

TEST(Serpent, Identity)
{
    TSerpent cipher;
    EXPECT_EQ(cipher.Id(), 26);
    EXPECT_EQ(cipher.Algorithm(), "Serpent");
    EXPECT_EQ(cipher.MaxKeySize(), 256);
    EXPECT_EQ(cipher.BlockSize(), 128);
}

} // namespace
} // namespace velmoran
