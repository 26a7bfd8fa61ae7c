#include "weighted_stego.h"

#include "channel_planes.h"

namespace velmoran {

void AddWeightedStegoRow(const std::uint8_t* above, const std::uint8_t* here, const std::uint8_t* below, int width,
                         WeightedStegoSums& sums)
{
    WeightedStegoSums row;
    // Whether a column of the three rows holds a clipped value, for the columns x - 1, x, x + 1.
    const auto clippedColumn = [&](int x) { return Clipped(above[x]) || Clipped(here[x]) || Clipped(below[x]); };
    bool left = clippedColumn(0), middle = clippedColumn(1);
    for (int x = 1; x + 1 < width; ++x) {
        const bool right = clippedColumn(x + 1);
        const bool skip = left || middle || right;
        left = middle;
        middle = right;
        if (skip)
            continue;
        const int n = above[x], s = below[x], w = here[x - 1], e = here[x + 1];
        const int nw = above[x - 1], ne = above[x + 1], sw = below[x - 1], se = below[x + 1];
        const int value = here[x];
        const int edges = n + s + w + e;
        const int corners = nw + ne + sw + se;
        // 16 times the variance of the edge neighbours, in integers.
        const int spread16 = 4 * (n * n + s * s + w * w + e * e) - edges * edges;
        const double weight = 16.0 / (80.0 + spread16);
        // s - flipped s: +1 for an odd value, -1 for an even one; likewise for the neighbours.
        const auto lean = [](int v) { return 2 * (v & 1) - 1; };
        const int sign = lean(value);
        const int predicted4 = 2 * edges - corners; // 4 times the prediction
        const int leanEdges = lean(n) + lean(s) + lean(w) + lean(e);
        const int leanCorners = lean(nw) + lean(ne) + lean(sw) + lean(se);
        row.weight += weight;
        row.residual += weight * sign * (4 * value - predicted4) * 0.25;
        row.neighbour += weight * sign * (2 * leanEdges - leanCorners) * 0.25;
    }
    sums += row;
}

double WeightedStegoEstimate(const WeightedStegoSums& sums)
{
    if (sums.weight <= 0)
        return 0;
    const double raw = sums.residual / sums.weight;
    // Where neighbouring values of the untouched picture share their lowest bit more often than
    // chance (smooth places), a changed neighbour moves the prediction away from the unchanged
    // value in the middle, and the raw figure reads q (1 + lean), lean being that sharing as the
    // predictor weighs it. Changing a share q of the bits dilutes the sharing to (1 - 2q)^2 of
    // what it was, so the lean of the untouched picture is found together with q.
    const double measuredLean = sums.neighbour / sums.weight;
    double estimate = raw / (1.0 + measuredLean);
    for (int round = 0; round < 3; ++round) {
        const double dilution = (1.0 - 2.0 * estimate) * (1.0 - 2.0 * estimate);
        const double lean = dilution > 0.25 ? measuredLean / dilution : measuredLean;
        estimate = raw / (1.0 + lean);
    }
    return estimate;
}

} // namespace velmoran
