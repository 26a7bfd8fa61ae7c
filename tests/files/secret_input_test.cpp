// A secret read in pieces grows without losing a byte.

#include "secret_input.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

TEST(SecretInputTest, AppendingKeepsEveryByteAcrossGrowth)
{
    std::mt19937 random(7);
    std::string secret;
    std::string expected;
    for (int piece = 0; piece < 300; ++piece) {
        std::string more(random() % 700, '\0');
        for (char& c : more)
            c = static_cast<char>(random());
        velmoran::AppendWithoutCopies(secret, more);
        expected += more;
    }
    EXPECT_EQ(secret, expected);
}

} // namespace
