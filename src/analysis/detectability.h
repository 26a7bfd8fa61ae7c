#pragma once
// What an analyst's standard tools would say of a picture, from the picture alone and without
// any key: the share of lowest bits of red, green and blue that replacing them has changed. Three
// estimators of that share, each per colour channel and for all three together, an estimate per
// band of rows (a message laid row by row from the top fills a few bands and not the picture),
// and the chi-square attack over growing prefixes of rows. The picture is read in place.

#include "work_progress.h"
#include "working_bitmap.h"

#include <array>
#include <string>

namespace velmoran {

// Each is a share of changed lowest bits, 0 for an untouched picture and 0.5 when every lowest
// bit was replaced by a random one. The estimators scatter around the truth, a little below 0
// for an untouched picture and far beyond both ends for noise; what they say is held to 0..0.5.
struct ChannelEstimates {
    double weighted_stego = 0; // the main estimate
    double sample_pairs = 0;
    double rs = 0;
};

enum class DetectabilityVerdict { HardToTell, LikelyNoticed };

struct DetectabilityEstimate {
    std::array<ChannelEstimates, 3> channels{}; // red, green, blue
    ChannelEstimates combined{};
    double worst_band = 0;      // the main estimate of the band of rows that shows most change
    double chi_square_rows = 0; // share of the rows from the top over which the chi-square attack finds a message
    // The estimators ran far outside 0..0.5, as on noise, whose lowest bits nothing predicts: to
    // an analyst that reads as every lowest bit replaced.
    bool reads_as_noise = false;
    DetectabilityVerdict verdict = DetectabilityVerdict::HardToTell;
};

// Reads every pixel of a small picture and evenly spread rows of a large one, on both cores.
// Counts its rows into `progress` and throws WorkCancelled when that is cancelled. A picture
// too small to judge (under 3 x 3 pixels) gets all zeros and HardToTell.
DetectabilityEstimate EstimateDetectability(WorkingBitmap& picture, WorkProgress* progress = nullptr);

// One line in plain words for a status bar or a terminal: the main estimate as a percentage of
// changed lowest bits, written with the user's decimal separator, then the verdict, "hard to tell
// from an untouched photo" or "likely noticed by standard analysis".
std::string DescribeDetectability(const DetectabilityEstimate& estimate, char decimal_separator);

} // namespace velmoran
