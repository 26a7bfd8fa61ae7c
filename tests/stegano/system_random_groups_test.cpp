#include "system_random_groups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace velmoran {
namespace {

// Several batches' worth of draws: every value comes about as often as the others, and no batch
// repeats the one before.
TEST(SystemRandomGroups, GivesEveryGroupEvenlyAcrossBatches)
{
    constexpr std::size_t GroupsPerBatch = 1024 * 21;
    SystemRandomGroups groups;
    std::vector<std::uint8_t> drawn(4 * GroupsPerBatch);
    std::array<std::size_t, 8> counts{};
    for (std::uint8_t& group : drawn) {
        group = groups.Next();
        ASSERT_LT(group, 8u);
        ++counts[group];
    }
    // 1/8 of the draws each; the bounds are over 20 standard deviations away.
    for (std::size_t value = 0; value < counts.size(); ++value) {
        EXPECT_GT(counts[value], drawn.size() / 10) << "value " << value;
        EXPECT_LT(counts[value], drawn.size() * 3 / 20) << "value " << value;
    }
    for (std::size_t batch = 1; batch < 4; ++batch)
        EXPECT_FALSE(std::equal(drawn.begin() + static_cast<std::ptrdiff_t>((batch - 1) * GroupsPerBatch),
                                drawn.begin() + static_cast<std::ptrdiff_t>(batch * GroupsPerBatch),
                                drawn.begin() + static_cast<std::ptrdiff_t>(batch * GroupsPerBatch)))
            << "batch " << batch;
}

// Two sources do not give the same groups.
TEST(SystemRandomGroups, TwoSourcesDiffer)
{
    SystemRandomGroups first;
    SystemRandomGroups second;
    std::vector<std::uint8_t> a(256);
    std::vector<std::uint8_t> b(256);
    for (std::size_t i = 0; i < a.size(); ++i) {
        a[i] = first.Next();
        b[i] = second.Next();
    }
    EXPECT_NE(a, b);
}

} // namespace
} // namespace velmoran
