// The table and the JSON members velmoran-cli prints for an estimate, from a made-up estimate
// whose every number is known.

#include "detectability_output.h"

#include <gtest/gtest.h>

#include <limits>

namespace velmoran {
namespace {

DetectabilityEstimate MadeUpEstimate()
{
    DetectabilityEstimate estimate;
    estimate.channels = {{{0.0123, 0.01, 0.5}, {-0.0004, -0.0006, 0.0}, {0.25, 0.125, 1.0 / 3}}};
    estimate.combined = {0.087, 0.04, 0.2};
    estimate.worst_band = 0.31;
    estimate.chi_square_rows = 0.125;
    estimate.verdict = DetectabilityVerdict::LikelyNoticed;
    return estimate;
}

// Percentages with one decimal and the user's separator; a share that rounds to nothing reads
// 0.0%, never -0.0%, while one that does not keeps its sign.
TEST(DetectabilityOutput, TableGivesEveryEstimateAsAPercentage)
{
    const DetectabilityEstimate estimate = MadeUpEstimate();
    EXPECT_EQ(DetectabilityTable(estimate, ','),
              DescribeDetectability(estimate, ',') + "\n"
              "  changed lowest bits   weighted stego  sample pairs      RS\n"
              "  red                             1,2%          1,0%   50,0%\n"
              "  green                           0,0%         -0,1%    0,0%\n"
              "  blue                           25,0%         12,5%   33,3%\n"
              "  all three                       8,7%          4,0%   20,0%\n"
              "  worst band of rows: 31,0% (weighted stego)\n"
              "  chi-square attack: 12,5% of the rows, from the top, split as evenly as a message splits them\n");
}

TEST(DetectabilityOutput, JsonGivesTheVerdictAndEveryShare)
{
    DetectabilityEstimate estimate = MadeUpEstimate();
    estimate.channels[2].rs = std::numeric_limits<double>::quiet_NaN(); // JSON has no NaN
    // Shortest forms that read back as the same double: JSON takes exponents.
    EXPECT_EQ(DetectabilityJsonMembers(estimate),
              "\"verdict\":\"likely_noticed\",\"description\":\"" + DescribeDetectability(estimate, '.') +
                  "\",\"reads_as_noise\":false,\"estimates\":{"
                  "\"red\":{\"weighted_stego\":0.0123,\"sample_pairs\":0.01,\"rs\":0.5},"
                  "\"green\":{\"weighted_stego\":-4e-04,\"sample_pairs\":-6e-04,\"rs\":0},"
                  "\"blue\":{\"weighted_stego\":0.25,\"sample_pairs\":0.125,\"rs\":null},"
                  "\"combined\":{\"weighted_stego\":0.087,\"sample_pairs\":0.04,\"rs\":0.2}},"
                  "\"worst_band\":0.31,\"chi_square_rows\":0.125");
    estimate.verdict = DetectabilityVerdict::HardToTell;
    EXPECT_EQ(DetectabilityJsonMembers(estimate).rfind("\"verdict\":\"hard_to_tell\",", 0), 0u);
}

} // namespace
} // namespace velmoran
