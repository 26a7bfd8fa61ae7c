/*
 * Compares Remainder32, built once for a divisor, with the % operator over edge and random values
 * of both operands.
 */
#include "remainder32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace velmoran {
namespace {

TEST(Remainder32, MatchesTheDivisionEverywhere)
{
    std::mt19937 rng(11);
    std::vector<std::uint32_t> divisors = {1, 2, 3, 7, 4000, 6000, 65535, 65536, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};
    // Adding 1 keeps 0 out, since a division by it is undefined.
    for (int i = 0; i < 50; ++i)
        divisors.push_back(1 + rng() % 100000);
    for (const std::uint32_t divisor : divisors) {
        const Remainder32 remainder(divisor);
        // For a divisor of 7 the third and fourth values give 6 and 0.
        for (const std::uint32_t n : {0u, 1u, divisor - 1, divisor, 0xFFFFFFFEu, 0xFFFFFFFFu})
            ASSERT_EQ(remainder(n), n % divisor) << n << " mod " << divisor;
        for (int i = 0; i < 2000; ++i) {
            const std::uint32_t n = rng();
            ASSERT_EQ(remainder(n), n % divisor) << n << " mod " << divisor;
        }
    }
}

} // namespace
} // namespace velmoran
