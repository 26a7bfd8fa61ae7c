#pragma once
// The chi-square attack on values laid row by row: replacing lowest bits with message bits
// evens out the counts of 2k and 2k + 1. Over the rows from the top, growing one row at a time,
// the test of the counts against that even split says how likely it is that the rows so far
// carry a message; the attack reports how far down that likelihood stays high.

#include <array>
#include <cstdint>
#include <vector>

namespace velmoran {

using ValueCounts = std::array<std::uint32_t, 256>;

// How likely, 0 to 1, it is that the pairs of counts are split as evenly as a message leaves
// them (the upper tail of the chi-square distribution). Pairs with too few values to judge, and
// the clipped pairs {0, 1} and {254, 255}, are left out; with fewer than two pairs left it is 0.
double EvenSplitLikelihood(const std::array<std::uint64_t, 256>& counts);

// rows[i] holds the counts of one colour channel in the i-th run of rows, from the top. The
// share of the runs, from the top, up to the last prefix whose even-split likelihood is at least
// one half: where a message ends, the likelihood falls to nothing within a few rows and stays
// there. Short prefixes with too few values to judge are passed over.
double ChiSquareRows(const std::vector<const ValueCounts*>& rows);

} // namespace velmoran
