#include "twofish.h"


#include <gtest/gtest.h>

namespace velmoran {
namespace {

// The published vectors run on every path in published_vectors_test.cpp.
TEST(Twofish, SelfTestPasses)
{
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
