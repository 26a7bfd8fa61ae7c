#include "chi_square_attack.h"

#include <cmath>
#include <cstddef>

namespace velmoran {
namespace {

// Pairs below this many values are too few for the test.
constexpr std::uint64_t kFewestPerPair = 10;
// A prefix needs this many values before its likelihood says anything.
constexpr std::uint64_t kFewestValues = 2000;

// The upper tail of the chi-square distribution with `freedom` degrees, by the Wilson-Hilferty
// approximation: (chi^2 / freedom)^(1/3) is nearly normal.
double UpperTail(double chiSquare, double freedom)
{
    const double spread = 2.0 / (9.0 * freedom);
    const double z = (std::cbrt(chiSquare / freedom) - (1.0 - spread)) / std::sqrt(spread);
    return 0.5 * std::erfc(z / std::sqrt(2.0));
}

} // namespace

double EvenSplitLikelihood(const std::array<std::uint64_t, 256>& counts)
{
    double chiSquare = 0;
    int pairs = 0;
    for (std::size_t k = 1; k < 127; ++k) {
        const std::uint64_t even = counts[2 * k], odd = counts[2 * k + 1];
        if (even + odd < kFewestPerPair)
            continue;
        const double expected = double(even + odd) / 2;
        const double difference = double(even) - expected;
        chiSquare += difference * difference / expected;
        ++pairs;
    }
    return pairs < 2 ? 0.0 : UpperTail(chiSquare, pairs - 1);
}

double ChiSquareRows(const std::vector<const ValueCounts*>& rows)
{
    std::array<std::uint64_t, 256> sum{};
    std::uint64_t values = 0;
    std::size_t laid = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t v = 0; v < 256; ++v) {
            sum[v] += (*rows[i])[v];
            values += (*rows[i])[v];
        }
        if (values < kFewestValues)
            continue;
        if (EvenSplitLikelihood(sum) >= 0.5)
            laid = i + 1;
    }
    return rows.empty() ? 0.0 : double(laid) / double(rows.size());
}

} // namespace velmoran
