#pragma once
// The chi-square attack on values laid row by row: replacing lowest bits with message bits
// evens out the counts of 2k and 2k + 1. Over the rows from the top, growing one row at a time,
// the test of the counts against that even split says how likely it is that the rows so far
// carry a message; the attack reports how far down the rows read as carrying one.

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
// share of the runs down to the last prefix whose even-split likelihood reaches 0.95, the usual
// reading of the test as "carries a message", before the test rules a message out, either in
// the prefix or in the last few runs on their own. Where a message ends, the untouched runs
// after it soon show; an untouched photo's uneven pairs show at once.
double ChiSquareRows(const std::vector<const ValueCounts*>& rows);

} // namespace velmoran
