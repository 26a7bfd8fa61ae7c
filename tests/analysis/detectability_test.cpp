// The estimate's edges: pictures too small to judge, cancelling, the work split over threads, and
// the words shown to the user.

#include "detectability.h"

#include "side_by_side.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace velmoran {
namespace {

// A picture of random pixels that owns its memory. The bitmap is built from row pointers into
// pixels_, so the vector must not be resized once the constructor has run.
class OwnedPicture {
public:
    OwnedPicture(int width, int height, unsigned seed) : pixels_(static_cast<std::size_t>(width) * height)
    {
        // The standard fixes the numbers mt19937 gives for a seed, so a size and a seed name the
        // same picture on every platform.
        std::mt19937 random(seed);
        for (Pixel32& pixel : pixels_)
            pixel = random();
        std::vector<Pixel32*> rows;
        // The cast widens y before the multiplication. At a width of 300, row 2 starts at pixel
        // 600.
        for (int y = 0; y < height; ++y)
            rows.push_back(pixels_.data() + static_cast<std::size_t>(y) * width);
        // The rows exist only at this point, so the optional leaves the bitmap unbuilt until now.
        bitmap_.emplace(width, std::move(rows));
    }
    WorkingBitmap& Bitmap() { return *bitmap_; }

private:
    std::vector<Pixel32> pixels_;
    std::optional<RowTableBitmap> bitmap_;
};

TEST(EstimateDetectability, PicturesTooSmallToJudgeGetZerosAndHardToTell)
{
    // One picture of a single pixel, then one that is too narrow and one that is too low, so that
    // neither side can make up for the other.
    for (auto [width, height] : {std::pair{1, 1}, std::pair{2, 50}, std::pair{50, 2}}) {
        OwnedPicture picture(width, height, 1);
        const DetectabilityEstimate estimate = EstimateDetectability(picture.Bitmap());
        EXPECT_EQ(estimate.combined.weighted_stego, 0.0);
        EXPECT_EQ(estimate.worst_band, 0.0);
        EXPECT_EQ(estimate.verdict, DetectabilityVerdict::HardToTell);
    }
}

// Random values everywhere: nothing predicts a value from its neighbours, so the estimators
// scatter far outside what a share of changed bits can be. An analyst reads that as every lowest
// bit replaced, and every figure stays a share from 0 to 0.5.
TEST(EstimateDetectability, RandomPixelsReadAsEveryBitReplaced)
{
    // NaN fails both comparisons, so an estimate that divided by zero would be caught here too.
    const auto inRange = [](double share) { return share >= 0.0 && share <= 0.5; };
    for (auto [width, height, seed] : {std::tuple{300, 200, 2u}, std::tuple{300, 200, 6u}, std::tuple{640, 480, 7u},
                                       std::tuple{100, 900, 8u}}) {
        OwnedPicture picture(width, height, seed);
        const DetectabilityEstimate estimate = EstimateDetectability(picture.Bitmap());
        const std::string line = DescribeDetectability(estimate, '.');
        SCOPED_TRACE(line);
        EXPECT_TRUE(estimate.reads_as_noise);
        EXPECT_EQ(estimate.verdict, DetectabilityVerdict::LikelyNoticed);
        // A bit replaced by a random one changes half the time, so every bit replaced means a
        // changed share of 0.5.
        EXPECT_EQ(estimate.combined.weighted_stego, 0.5);
        EXPECT_EQ(estimate.worst_band, 0.5);
        for (const ChannelEstimates& channel : estimate.channels) {
            EXPECT_TRUE(inRange(channel.weighted_stego)) << channel.weighted_stego;
            EXPECT_TRUE(inRange(channel.sample_pairs)) << channel.sample_pairs;
            EXPECT_TRUE(inRange(channel.rs)) << channel.rs;
        }
        EXPECT_EQ(line, "Standard analysis reads the picture as noise, as if every lowest bit had been replaced: "
                        "likely noticed by standard analysis");
    }
}

TEST(EstimateDetectability, CancelledWorkThrowsAndStops)
{
    // 398 rows to look at, in two halves side by side.
    OwnedPicture picture(400, 400, 3);
    WorkProgress progress;
    // The listener may run on both halves' threads at once, hence the atomic.
    std::atomic<int> steps = 0;
    progress.SetStepListener([&](const WorkProgress&) {
        // The increment hands each call its own number, so exactly one call sees 10 and cancels.
        // The other half may still count the row it is working on, which makes 11 at most.
        if (++steps == 10)
            progress.Cancel();
    });
    EXPECT_THROW(EstimateDetectability(picture.Bitmap(), &progress), WorkCancelled);
    // Each half stops at its next row.
    EXPECT_LE(steps.load(), 11);
}

TEST(EstimateDetectability, CountsEveryRowItLooksAt)
{
    OwnedPicture picture(100, 60, 4);
    WorkProgress progress;
    EstimateDetectability(picture.Bitmap(), &progress);
    // Exactly 1.0 needs the rows counted to match the total announced: a row skipped without being
    // counted would leave the fraction below it.
    EXPECT_EQ(progress.Fraction(), 1.0);
}

// The figures are compared exactly, without a tolerance: splitting the rows must not change a
// result even by the rounding of a sum.
TEST(EstimateDetectability, OneThreadAndTwoGiveTheSameEstimate)
{
    // Large enough for the pass to be split in two.
    OwnedPicture picture(400, 300, 5);
    DetectabilityEstimate one, two;
    {
        // The block ends the life of this setting before the one for two threads is made.
        const ScopedPictureWorkThreads threads(1);
        one = EstimateDetectability(picture.Bitmap());
    }
    {
        const ScopedPictureWorkThreads threads(2);
        two = EstimateDetectability(picture.Bitmap());
    }
    for (std::size_t c = 0; c < 3; ++c) {
        EXPECT_EQ(one.channels[c].weighted_stego, two.channels[c].weighted_stego);
        EXPECT_EQ(one.channels[c].sample_pairs, two.channels[c].sample_pairs);
        EXPECT_EQ(one.channels[c].rs, two.channels[c].rs);
    }
    EXPECT_EQ(one.worst_band, two.worst_band);
    EXPECT_EQ(one.chi_square_rows, two.chi_square_rows);
}

TEST(DescribeDetectability, GivesTheEstimateAndTheVerdictInWords)
{
    struct Row {
        double main, band;
        DetectabilityVerdict verdict;
        char separator;
        const char* expected;
    };
    // The rows also pin down the edges: an estimate below zero is written as 0.0%, a band of 12.5%
    // rounds up to 13%, and the band is named only when the verdict is LikelyNoticed.
    const Row rows[] = {
        {0.004, 0.01, DetectabilityVerdict::HardToTell, '.',
         "Standard analysis estimates 0.4% of the lowest bits changed: hard to tell from an untouched photo"},
        {-0.003, 0.01, DetectabilityVerdict::HardToTell, '.',
         "Standard analysis estimates 0.0% of the lowest bits changed: hard to tell from an untouched photo"},
        {0.142, 0.17, DetectabilityVerdict::LikelyNoticed, '.',
         "Standard analysis estimates 14.2% of the lowest bits changed (17% in one band of rows): likely noticed by "
         "standard analysis"},
        // The user's separator, whatever the locale of the process.
        {0.0456, 0.125, DetectabilityVerdict::LikelyNoticed, ',',
         "Standard analysis estimates 4,6% of the lowest bits changed (13% in one band of rows): likely noticed by "
         "standard analysis"},
    };
    for (const Row& row : rows) {
        // The fields not set here keep their defaults, and with those the sentence about noise
        // must not come out.
        DetectabilityEstimate estimate;
        estimate.combined.weighted_stego = row.main;
        estimate.worst_band = row.band;
        estimate.verdict = row.verdict;
        EXPECT_EQ(DescribeDetectability(estimate, row.separator), row.expected);
    }
}

} // namespace
} // namespace velmoran
