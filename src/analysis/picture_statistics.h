#pragma once
// The one pass over a picture that every estimator draws from. It looks at whole rows, each with
// the rows above and below it: every row but the first and last of a small picture, and of a
// large one evenly spread rows up to a fixed number of pixels, which is plenty for the estimates
// and keeps the time of the pass bounded. The pass runs in two halves side by side; its sums come
// out the same however many threads ran it.

#include "chi_square_attack.h"
#include "channel_planes.h"
#include "rs_analysis.h"
#include "sample_pairs.h"
#include "weighted_stego.h"

#include "work_progress.h"
#include "working_bitmap.h"

#include <array>
#include <vector>

namespace velmoran {

// Consecutive rows looked at, summed together.
struct RowChunk {
    std::array<WeightedStegoSums, kChannels> weighted{};
    std::array<ValueCounts, kChannels> values{};
};

struct PictureStatistics {
    std::vector<int> rows;         // the rows looked at, from the top
    std::vector<RowChunk> chunks;  // the rows looked at in at most kMostChunks runs, from the top
    std::array<SamplePairCounts, kChannels> pairs{};
    std::array<RsCounts, kChannels> groups{};
};

// At most this many pixels of a picture are looked at.
inline constexpr long long kMostPixelsLookedAt = 1 << 19;
inline constexpr std::size_t kMostChunks = 256;

// Nothing for a picture under 3 x 3 pixels. Throws WorkCancelled when `progress` is cancelled.
PictureStatistics GatherStatistics(WorkingBitmap& picture, WorkProgress* progress);

} // namespace velmoran
