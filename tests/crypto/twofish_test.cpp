#include "twofish.h"

#include "known_answer.h"

#include <gtest/gtest.h>

namespace velmoran {
namespace {

using test::KnownAnswerRow;

TEST(Twofish, MatchesPublishedVectors)
{
    const KnownAnswerRow rows[] = {
        // The designers' vectors: all-zero key and block, then the first chained 128-bit step.
        {128, "00000000000000000000000000000000", "00000000000000000000000000000000",
         "9f589f5cf6122c32b6bfec2f2ae8c35a"},
        {128, "00000000000000000000000000000000", "9f589f5cf6122c32b6bfec2f2ae8c35a",
         "d491db16e7b1c39e86cb086b789f5419"},
        {192, "0123456789abcdeffedcba98765432100011223344556677", "00000000000000000000000000000000",
         "cfd1d2e5a9be9cdf501f13b892bd2248"},
        {256, "0123456789abcdeffedcba987654321000112233445566778899aabbccddeeff",
         "00000000000000000000000000000000", "37527be0052334b89f0cfccae87cfa20"},
    };
    for (const auto& row : rows)
        test::ExpectKnownAnswer<TTwofish>(row);
    EXPECT_TRUE(TTwofish::RunSelfTest());
}

TEST(Twofish, Identity)
{
    TTwofish cipher;
    EXPECT_EQ(cipher.Id(), 6);
    EXPECT_EQ(cipher.Algorithm(), "Twofish");
    EXPECT_EQ(cipher.MaxKeySize(), 256);
    EXPECT_EQ(cipher.BlockSize(), 128);
}

} // namespace
} // namespace velmoran
