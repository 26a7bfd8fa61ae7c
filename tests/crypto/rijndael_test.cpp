#include "rijndael.h"

#include "hex.h"
#include "known_answer.h"

#include <gtest/gtest.h>

namespace velmoran {
namespace {

using test::KnownAnswerRow;

TEST(Rijndael, MatchesPublishedVectors)
{
    const KnownAnswerRow rows[] = {
        // FIPS-197 Appendix C.1, C.2, C.3.
        {128, "000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
         "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {192, "000102030405060708090a0b0c0d0e0f1011121314151617", "00112233445566778899aabbccddeeff",
         "dda97ca4864cdfe06eaf70a0ec0d7191"},
        {256, "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
         "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"},
        // The self-test table.
        {128, "00010203050607080a0b0c0d0f101112", "506812a45f08c889b97f5980038b8359",
         "d8f532538289ef7d06b506a4fd5be9c9"},
        {192, "a0a1a2a3a5a6a7a8aaabacadafb0b1b2b4b5b6b7b9babbbc", "4f1c769d1e5b0552c7eca84dea26a549",
         "f3847210d5391e2360608e5acb560581"},
        {256, "00010203050607080a0b0c0d0f10111214151617191a1b1c1e1f202123242526",
         "5e25ca78f0de55802524d38da3fe4456", "e8b72b4e8be243438c9fff1f0e205872"},
    };
    for (const auto& row : rows)
        test::ExpectKnownAnswer<TRijndael>(row);
    EXPECT_TRUE(TRijndael::RunSelfTest());
}

TEST(Rijndael, Identity)
{
    TRijndael cipher;
    cipher.SetId(1);
    cipher.SetAlgorithm("x");
    cipher.SetMaxKeySize(1);
    cipher.SetBlockSize(1);
    EXPECT_EQ(cipher.Id(), 9);
    EXPECT_EQ(cipher.Algorithm(), "Rijndael");
    EXPECT_EQ(cipher.MaxKeySize(), 256);
    EXPECT_EQ(cipher.BlockSize(), 128);
    EXPECT_EQ(cipher.CipherMode(), TCipherMode::cmCBC);
}

} // namespace
} // namespace velmoran
