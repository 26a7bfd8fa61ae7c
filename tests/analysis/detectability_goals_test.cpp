// What the estimates must achieve on never-compressed photos, one row per hiding case: each row
// hides a fresh random message in every test photo through the real hiding workflow and judges
// the estimates of all of them together against the changes counted from the pixels. Hidden by
// ±1, the same messages must leave the estimates where the untouched photos have them.

#include "hidden_photos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace velmoran::testing {
namespace {

enum class Goal {
    CleanAndHardToTell, // mean main estimate at most 0.02, every verdict HardToTell
    Accurate,           // mean absolute error of the main estimate at most 0.02
    Noticed,            // every verdict LikelyNoticed
    LikeClean,          // main estimate within 0.02 of the clean photo's in the median, every verdict HardToTell
};

struct GoalRow {
    HidingCase hiding;
    Goal goal;
};

class DetectabilityGoals : public ::testing::TestWithParam<GoalRow> {};

TEST_P(DetectabilityGoals, HoldOverTheTestPhotos)
{
    const GoalRow& row = GetParam();
    const std::vector<MeasuredCase> measured = MeasureAllPhotos(row.hiding);
    const std::vector<MeasuredCase> clean =
        row.goal == Goal::LikeClean ? MeasureAllPhotos({Hiding::None, 0}) : std::vector<MeasuredCase>{};
    std::vector<double> fromClean;
    double sumEstimate = 0, sumError = 0;
    for (std::size_t i = 0; i < measured.size(); ++i) {
        const MeasuredCase& m = measured[i];
        SCOPED_TRACE("photo " + std::to_string(i) + ": " + DescribeDetectability(m.estimate, '.'));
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
        case Goal::LikeClean:
            EXPECT_GT(m.changed, 0.0);
            EXPECT_EQ(m.estimate.verdict, DetectabilityVerdict::HardToTell);
            fromClean.push_back(std::abs(m.estimate.combined.weighted_stego - clean[i].estimate.combined.weighted_stego));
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
    if (row.goal == Goal::LikeClean) {
        std::sort(fromClean.begin(), fromClean.end());
        const std::size_t middle = fromClean.size() / 2;
        const double median = fromClean.size() % 2 == 1 ? fromClean[middle]
                                                        : (fromClean[middle - 1] + fromClean[middle]) / 2;
        EXPECT_LE(median, 0.02);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DetectabilityGoals,
    ::testing::Values(GoalRow{{Hiding::None, 0}, Goal::CleanAndHardToTell},
                      GoalRow{{Hiding::RandomX, 10}, Goal::Accurate}, GoalRow{{Hiding::RandomX, 40}, Goal::Accurate},
                      GoalRow{{Hiding::Naive, 10}, Goal::Noticed}, GoalRow{{Hiding::Naive, 40}, Goal::Noticed},
                      GoalRow{{Hiding::RandomX, 10, BitChange::PlusMinusOne}, Goal::LikeClean},
                      GoalRow{{Hiding::RandomX, 40, BitChange::PlusMinusOne}, Goal::LikeClean}),
    [](const ::testing::TestParamInfo<GoalRow>& info) { return CaseName(info.param.hiding); });

// The chi-square attack finds no message in an untouched photo, and a Naive message over about
// the rows it covers. It misjudges some photos: where the top rows hold few distinct values the
// test cannot tell, and where the rows below a message are noisy it runs on past its end; in the
// median over the photos it hits the message's end.
TEST(ChiSquareAttack, FindsTheRowsANaiveMessageCovers)
{
    for (const HidingCase& hiding : {HidingCase{Hiding::None, 0}, HidingCase{Hiding::Naive, 10}, HidingCase{Hiding::Naive, 40}}) {
        SCOPED_TRACE(CaseName(hiding));
        const std::vector<MeasuredCase> measured = MeasureAllPhotos(hiding);
        std::vector<double> misses;
        for (const MeasuredCase& m : measured) {
            if (hiding.hiding == Hiding::None) {
                EXPECT_LE(m.estimate.chi_square_rows, 0.02);
            }
            misses.push_back(std::abs(m.estimate.chi_square_rows - m.reachedRows));
        }
        std::sort(misses.begin(), misses.end());
        EXPECT_LE((misses[misses.size() / 2 - 1] + misses[misses.size() / 2]) / 2, 0.05);
    }
}

// The top rows overexposed and a band underexposed, as by a brighter and a darker light: values
// pile up at 255 and at 0 beside noisy ones just below and above. Those piles neither pass for
// changes nor hide them.
TEST(DetectabilityOfClippedPhotos, PilesAtWhiteAndBlackChangeNoEstimate)
{
    SimulatedPhoto photo = TestPhotos().front();
    const auto brighten = [&](double from, double to, int step) {
        const auto first = static_cast<std::size_t>(from * photo.height) * photo.width;
        const auto end = static_cast<std::size_t>(to * photo.height) * photo.width;
        for (std::size_t i = first; i < end; ++i) {
            Pixel32 pixel = 0xFF000000u;
            for (int shift : {0, 8, 16}) {
                const int value = std::clamp(static_cast<int>((photo.pixels[i] >> shift) & 0xFF) + step, 0, 255);
                pixel |= static_cast<Pixel32>(value) << shift;
            }
            photo.pixels[i] = pixel;
        }
    };
    // Even steps keep the lowest bits as the camera made them.
    brighten(0.0, 0.4, 80);
    brighten(0.8, 0.9, -40);
    const MeasuredCase clean = MeasureCase(photo, {Hiding::None, 0}, 1);
    EXPECT_NEAR(clean.estimate.combined.weighted_stego, 0.0, 0.01);
    EXPECT_NEAR(clean.estimate.combined.sample_pairs, 0.0, 0.01);
    EXPECT_NEAR(clean.estimate.combined.rs, 0.0, 0.01);
    EXPECT_EQ(clean.estimate.verdict, DetectabilityVerdict::HardToTell);
    for (int percent : {10, 40}) {
        const MeasuredCase hidden = MeasureCase(photo, {Hiding::RandomX, percent}, 2);
        SCOPED_TRACE(DescribeDetectability(hidden.estimate, '.'));
        EXPECT_NEAR(hidden.estimate.combined.weighted_stego, hidden.changed, 0.02);
        EXPECT_NEAR(hidden.estimate.combined.sample_pairs, hidden.changed, 0.02);
        EXPECT_NEAR(hidden.estimate.combined.rs, hidden.changed, 0.02);
    }
}

// A picture larger than the analysis looks at whole: every other row is looked at, and a Naive
// message in the top rows still shows in its band.
TEST(DetectabilityOfLargePhotos, NaiveMessageInTheTopRowsShowsAmongTheRowsLookedAt)
{
    const SimulatedPhoto& tile = TestPhotos().front();
    SimulatedPhoto photo{2 * tile.width, 2 * tile.height, {}};
    for (int y = 0; y < photo.height; ++y)
        for (int x = 0; x < photo.width; ++x)
            photo.pixels.push_back(tile.pixels[static_cast<std::size_t>(y % tile.height) * tile.width + x % tile.width]);
    const MeasuredCase clean = MeasureCase(photo, {Hiding::None, 0}, 3);
    EXPECT_EQ(clean.estimate.verdict, DetectabilityVerdict::HardToTell);
    // A message of 2 % fills about a third of the top band, one of 10 % all of it.
    for (auto [percent, band] : {std::pair{2, 0.1}, std::pair{10, 0.3}}) {
        const MeasuredCase hidden = MeasureCase(photo, {Hiding::Naive, percent}, 4);
        SCOPED_TRACE(DescribeDetectability(hidden.estimate, '.'));
        EXPECT_EQ(hidden.estimate.verdict, DetectabilityVerdict::LikelyNoticed);
        EXPECT_GT(hidden.estimate.worst_band, band);
    }
}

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
