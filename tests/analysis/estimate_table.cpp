// Prints, as a Markdown table, what the estimates say of the test photos in each hiding case,
// over the same photos and messages as the tests: the numbers the README shows.

#include "hidden_photos.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

using namespace velmoran;
using namespace velmoran::testing;

namespace {

// The row's name for a reader, such as "Random X 40 %, by ±1". Any hiding other than None and
// Naive is called "Random X", so a new method needs a branch of its own.
std::string Label(const HidingCase& hidingCase)
{
    if (hidingCase.hiding == Hiding::None)
        return "Untouched";
    const std::string method = hidingCase.hiding == Hiding::Naive ? "Naive" : "Random X";
    const std::string change = hidingCase.change == BitChange::PlusMinusOne ? ", by ±1" : "";
    return method + " " + std::to_string(hidingCase.percentOfCapacity) + " %" + change;
}

} // namespace

int main()
{
    // The last two cases, Naive by ±1, are only shown here: the goals test sets no goal for them.
    const HidingCase cases[] = {{Hiding::None, 0},
                                {Hiding::RandomX, 10},
                                {Hiding::RandomX, 40},
                                {Hiding::Naive, 10},
                                {Hiding::Naive, 40},
                                {Hiding::RandomX, 10, BitChange::PlusMinusOne},
                                {Hiding::RandomX, 40, BitChange::PlusMinusOne},
                                {Hiding::Naive, 10, BitChange::PlusMinusOne},
                                {Hiding::Naive, 40, BitChange::PlusMinusOne}};
    // The heading, the rule below it and the format of the rows must keep the same nine columns,
    // or the table falls apart.
    std::printf("| Case | Changed | Weighted stego (range) | Its mean error | Sample pairs | RS | Worst band | "
                "Chi-square rows | Likely noticed |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|\n");
    for (const HidingCase& hidingCase : cases) {
        const std::vector<MeasuredCase> measured = MeasureAllPhotos(hidingCase);
        double changed = 0, main = 0, error = 0, pairs = 0, rs = 0, band = 0, chi = 0;
        // Both start beyond what a share can reach, so the first photo replaces them.
        double lowest = 1, highest = -1;
        int noticed = 0;
        for (const MeasuredCase& m : measured) {
            const DetectabilityEstimate& e = m.estimate;
            changed += m.changed;
            main += e.combined.weighted_stego;
            // Summed without sign, so that misses do not cancel: one photo off by +0.01 and one by
            // -0.01 give a mean error of 0.01, not 0.
            error += std::abs(e.combined.weighted_stego - m.changed);
            pairs += e.combined.sample_pairs;
            rs += e.combined.rs;
            band += e.worst_band;
            chi += e.chi_square_rows;
            lowest = std::min(lowest, e.combined.weighted_stego);
            highest = std::max(highest, e.combined.weighted_stego);
            // The comparison adds 1 for a noticed photo and 0 otherwise.
            noticed += e.verdict == DetectabilityVerdict::LikelyNoticed;
        }
        const double n = static_cast<double>(measured.size());
        std::printf("| %s | %.4f | %.4f (%.4f to %.4f) | %.4f | %.4f | %.4f | %.3f | %.2f | %d of %zu |\n",
                    Label(hidingCase).c_str(), changed / n, main / n, lowest, highest, error / n, pairs / n, rs / n,
                    band / n, chi / n, noticed, measured.size());
    }
}
