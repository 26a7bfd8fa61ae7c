#include "detectability.h"

#include "picture_statistics.h"

#include <algorithm>
#include <cstdio>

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

double WorstBand(const PictureStatistics& statistics, int width)
{
    const std::size_t chunks = statistics.chunks.size();
    const auto pixels = static_cast<long long>(statistics.rows.size()) * width;
    const auto bands = std::clamp<std::size_t>(
        std::min(chunks, static_cast<std::size_t>(pixels / kFewestPixelsPerBand)), 1, kMostBands);
    double worst = 0;
    for (std::size_t band = 0; band < bands; ++band) {
        WeightedStegoSums sums;
        for (std::size_t k = band * chunks / bands; k < (band + 1) * chunks / bands; ++k)
            for (const WeightedStegoSums& channel : statistics.chunks[k].weighted)
                sums += channel;
        worst = std::max(worst, WeightedStegoEstimate(sums));
    }
    return worst;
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
        estimate.channels[c] = {WeightedStegoEstimate(weighted), statistics.pairs[c].Estimate(),
                                statistics.groups[c].Estimate()};
        allWeighted += weighted;
        allPairs += statistics.pairs[c];
        allGroups += statistics.groups[c];
    }
    estimate.combined = {WeightedStegoEstimate(allWeighted), allPairs.Estimate(), allGroups.Estimate()};
    estimate.worst_band = WorstBand(statistics, picture.Width());
    const bool noticed = estimate.combined.weighted_stego >= kNoticedOverall || estimate.worst_band >= kNoticedInBand;
    estimate.verdict = noticed ? DetectabilityVerdict::LikelyNoticed : DetectabilityVerdict::HardToTell;
    return estimate;
}

std::string DescribeDetectability(const DetectabilityEstimate& estimate)
{
    const auto percent = [](double share) { return std::max(0.0, share) * 100.0; };
    char line[200];
    std::snprintf(line, sizeof line, "Standard analysis estimates %.1f%% of the lowest bits changed", 
                  percent(estimate.combined.weighted_stego));
    std::string text = line;
    if (estimate.worst_band >= kNoticedInBand) {
        std::snprintf(line, sizeof line, " (%.0f%% in one band of rows)", percent(estimate.worst_band));
        text += line;
    }
    text += estimate.verdict == DetectabilityVerdict::LikelyNoticed ? ": likely noticed by standard analysis"
                                                                   : ": hard to tell from an untouched photo";
    return text;
}

} // namespace velmoran
