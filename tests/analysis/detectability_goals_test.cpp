// What the estimates must achieve on never-compressed photos, one row per hiding case: each row
// hides a fresh random message in every test photo through the real hiding workflow and judges
// the estimates of all of them together against the changes counted from the pixels.

#include "hidden_photos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace velmoran::testing {
namespace {

enum class Goal {
    CleanAndHardToTell, // mean main estimate at most 0.02, every verdict HardToTell
    Accurate,           // mean absolute error of the main estimate at most 0.02
    Noticed,            // every verdict LikelyNoticed
};

struct GoalRow {
    HidingCase hiding;
    Goal goal;
};

std::vector<MeasuredCase> MeasureAllPhotos(const HidingCase& hidingCase)
{
    std::vector<MeasuredCase> measured;
    std::uint64_t seed = 1000 * static_cast<std::uint64_t>(hidingCase.hiding) + hidingCase.percentOfCapacity;
    for (const SimulatedPhoto& photo : TestPhotos())
        measured.push_back(MeasureCase(photo, hidingCase, seed++));
    return measured;
}

class DetectabilityGoals : public ::testing::TestWithParam<GoalRow> {};

TEST_P(DetectabilityGoals, HoldOverTheTestPhotos)
{
    const GoalRow& row = GetParam();
    const std::vector<MeasuredCase> measured = MeasureAllPhotos(row.hiding);
    double sumEstimate = 0, sumError = 0;
    for (std::size_t i = 0; i < measured.size(); ++i) {
        const MeasuredCase& m = measured[i];
        SCOPED_TRACE("photo " + std::to_string(i) + ": " + DescribeDetectability(m.estimate));
        sumEstimate += m.estimate.combined.weighted_stego;
        sumError += std::abs(m.estimate.combined.weighted_stego - m.changed);
        switch (row.goal) {
        case Goal::CleanAndHardToTell:
            EXPECT_EQ(m.changed, 0.0);
            EXPECT_EQ(m.estimate.verdict, DetectabilityVerdict::HardToTell);
            break;
        case Goal::Accurate:
            EXPECT_GT(m.changed, 0.0);
            break;
        case Goal::Noticed:
            EXPECT_EQ(m.estimate.verdict, DetectabilityVerdict::LikelyNoticed);
            break;
        }
    }
    const double count = static_cast<double>(measured.size());
    if (row.goal == Goal::CleanAndHardToTell) {
        EXPECT_LE(sumEstimate / count, 0.02);
    }
    if (row.goal == Goal::Accurate) {
        EXPECT_LE(sumError / count, 0.02);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DetectabilityGoals,
    ::testing::Values(GoalRow{{Hiding::None, 0}, Goal::CleanAndHardToTell},
                      GoalRow{{Hiding::RandomX, 10}, Goal::Accurate}, GoalRow{{Hiding::RandomX, 40}, Goal::Accurate},
                      GoalRow{{Hiding::Naive, 10}, Goal::Noticed}, GoalRow{{Hiding::Naive, 40}, Goal::Noticed}),
    [](const ::testing::TestParamInfo<GoalRow>& info) { return CaseName(info.param.hiding); });

TEST(TestPhotos, AreLargeEnoughAndNotToys)
{
    for (const SimulatedPhoto& photo : TestPhotos()) {
        EXPECT_GE(std::int64_t{photo.width} * photo.height, 150000);
        // A camera's picture uses most of the range, clips some highlights, and below them its
        // lowest bits are noise: about as many odd values as even ones.
        std::vector<int> seen(256);
        std::int64_t odd = 0, unclipped = 0, clipped = 0;
        for (Pixel32 pixel : photo.pixels)
            for (int shift : {0, 8, 16}) {
                const int value = static_cast<int>((pixel >> shift) & 0xFF);
                seen[static_cast<std::size_t>(value)] = 1;
                clipped += value == 255;
                if (value > 1 && value < 254) {
                    odd += value & 1;
                    ++unclipped;
                }
            }
        EXPECT_GE(std::count(seen.begin(), seen.end(), 1), 200);
        EXPECT_GT(clipped, 0);
        EXPECT_NEAR(static_cast<double>(odd) / static_cast<double>(unclipped), 0.5, 0.01);
    }
}

} // namespace
} // namespace velmoran::testing
