#include "detectability.h"

#include "percent_text.h"
#include "picture_statistics.h"

#include <algorithm>

namespace velmoran {
namespace {

// A band of rows holds at least this many pixels looked at, so that its estimate scatters little
// more than a few hundredths, and there are at most kMostBands.
constexpr long long kFewestPixelsPerBand = 12000;
constexpr std::size_t kMostBands = 16;

// Untouched photos scatter around 0 by about a hundredth over the whole picture and by a few
// hundredths in one band; these are well above that.
constexpr double kNoticedOverall = 0.03;
constexpr double kNoticedInBand = 0.10;

// Every lowest bit replaced at random changes half of them.
constexpr double kEveryBitReplaced = 0.5;
// On a photo, with or without a message, the estimators stay within a few hundredths of 0..0.5;
// on noise they scatter by whole units, since nothing there predicts a value from its neighbours.
constexpr double kFarOutside = 0.25;

bool FarOutside(double share) { return share < -kFarOutside || share > kEveryBitReplaced + kFarOutside; }

double Held(double share) { return std::clamp(share, 0.0, kEveryBitReplaced); }

bool AnyFarOutside(const ChannelEstimates& estimates)
{
    return FarOutside(estimates.weighted_stego) || FarOutside(estimates.sample_pairs) || FarOutside(estimates.rs);
}

ChannelEstimates Held(const ChannelEstimates& estimates)
{
    return {Held(estimates.weighted_stego), Held(estimates.sample_pairs), Held(estimates.rs)};
}

struct Bands {
    double worst = 0;
    bool farOutside = false;
};

Bands WorstBand(const PictureStatistics& statistics, int width)
{
    const std::size_t chunks = statistics.chunks.size();
    const auto pixels = static_cast<long long>(statistics.rows.size()) * width;
    const auto bands = std::clamp<std::size_t>(
        std::min(chunks, static_cast<std::size_t>(pixels / kFewestPixelsPerBand)), 1, kMostBands);
    Bands result;
    for (std::size_t band = 0; band < bands; ++band) {
        WeightedStegoSums sums;
        for (std::size_t k = band * chunks / bands; k < (band + 1) * chunks / bands; ++k)
            for (const WeightedStegoSums& channel : statistics.chunks[k].weighted)
                sums += channel;
        const double estimate = WeightedStegoEstimate(sums);
        result.worst = std::max(result.worst, Held(estimate));
        result.farOutside = result.farOutside || FarOutside(estimate);
    }
    return result;
}

} // namespace

DetectabilityEstimate EstimateDetectability(WorkingBitmap& picture, WorkProgress* progress)
{
    const PictureStatistics statistics = GatherStatistics(picture, progress);
    DetectabilityEstimate estimate;
    if (statistics.rows.empty())
        return estimate;
    WeightedStegoSums allWeighted;
    SamplePairCounts allPairs;
    RsCounts allGroups;
    for (std::size_t c = 0; c < kChannels; ++c) {
        WeightedStegoSums weighted;
        std::vector<const ValueCounts*> values;
        for (const RowChunk& chunk : statistics.chunks) {
            weighted += chunk.weighted[c];
            values.push_back(&chunk.values[c]);
        }
        // A message may leave one channel uneven, for instance where a field sets a bit to a
        // constant: the channel that looks most laid counts.
        estimate.chi_square_rows = std::max(estimate.chi_square_rows, ChiSquareRows(values));
        const ChannelEstimates channel{WeightedStegoEstimate(weighted), statistics.pairs[c].Estimate(),
                                       statistics.groups[c].Estimate()};
        estimate.reads_as_noise = estimate.reads_as_noise || AnyFarOutside(channel);
        estimate.channels[c] = Held(channel);
        allWeighted += weighted;
        allPairs += statistics.pairs[c];
        allGroups += statistics.groups[c];
    }
    const ChannelEstimates combined{WeightedStegoEstimate(allWeighted), allPairs.Estimate(), allGroups.Estimate()};
    const Bands bands = WorstBand(statistics, picture.Width());
    estimate.reads_as_noise = estimate.reads_as_noise || AnyFarOutside(combined) || bands.farOutside;
    if (estimate.reads_as_noise) {
        // Whatever the scatter left in a channel or band, the picture as a whole reads as one
        // whose every lowest bit was replaced.
        estimate.combined = {kEveryBitReplaced, kEveryBitReplaced, kEveryBitReplaced};
        estimate.worst_band = kEveryBitReplaced;
    } else {
        estimate.combined = Held(combined);
        estimate.worst_band = bands.worst;
    }
    const bool noticed = estimate.reads_as_noise || estimate.combined.weighted_stego >= kNoticedOverall ||
                         estimate.worst_band >= kNoticedInBand;
    estimate.verdict = noticed ? DetectabilityVerdict::LikelyNoticed : DetectabilityVerdict::HardToTell;
    return estimate;
}

std::string DescribeDetectability(const DetectabilityEstimate& estimate, char decimal_separator)
{
    std::string text;
    if (estimate.reads_as_noise) {
        text = "Standard analysis reads the picture as noise, as if every lowest bit had been replaced";
    } else {
        text = "Standard analysis estimates " + PercentText(Held(estimate.combined.weighted_stego), 1, decimal_separator) +
               " of the lowest bits changed";
        if (estimate.worst_band >= kNoticedInBand)
            text += " (" + PercentText(Held(estimate.worst_band), 0, decimal_separator) + " in one band of rows)";
    }
    text += estimate.verdict == DetectabilityVerdict::LikelyNoticed ? ": likely noticed by standard analysis"
                                                                   : ": hard to tell from an untouched photo";
    return text;
}

} // namespace velmoran
