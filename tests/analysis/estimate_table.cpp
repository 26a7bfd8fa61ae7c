// Prints, as a Markdown table, the estimates of every test photo in every hiding case: the
// numbers the README shows.

#include "hidden_photos.h"

#include <cstdio>

using namespace velmoran;
using namespace velmoran::testing;

int main()
{
    const HidingCase cases[] = {{Hiding::None, 0},   {Hiding::RandomX, 10}, {Hiding::RandomX, 40},
                                {Hiding::Naive, 10}, {Hiding::Naive, 40}};
    std::printf("| Photo | Case | Changed | Weighted stego | Sample pairs | RS | Worst band | Chi-square rows | Verdict |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|\n");
    std::uint64_t seed = 1;
    for (const SimulatedPhoto& photo : TestPhotos())
        for (const HidingCase& hidingCase : cases) {
            const MeasuredCase m = MeasureCase(photo, hidingCase, seed++);
            const DetectabilityEstimate& e = m.estimate;
            std::printf("| %dx%d | %s | %.4f | %.4f | %.4f | %.4f | %.4f | %.2f | %s |\n", photo.width, photo.height,
                        CaseName(hidingCase).c_str(), m.changed, e.combined.weighted_stego, e.combined.sample_pairs,
                        e.combined.rs, e.worst_band, e.chi_square_rows,
                        e.verdict == DetectabilityVerdict::LikelyNoticed ? "likely noticed" : "hard to tell");
        }
}
