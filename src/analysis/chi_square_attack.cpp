#include "chi_square_attack.h"

#include <cmath>
#include <cstddef>

namespace velmoran {
namespace {

// Pairs below this many values are too few for the test.
constexpr std::uint64_t kFewestPerPair = 10;
// Below this likelihood the counts are not split as a message splits them: a message's counts
// come out that uneven far too seldom to matter, while untouched rows go far below it.
constexpr double kNotLaid = 0.001;
// Runs of rows tested on their own, to see where a message ends: the rows of a long message
// before them would otherwise outweigh the untouched rows after it for long.
constexpr std::size_t kWindowRuns = 8;
// The likelihood from which the test reads a prefix as carrying a message.
constexpr double kLaid = 0.95;

// The upper tail of the chi-square distribution with `freedom` degrees, by the Wilson-Hilferty
// approximation: (chi^2 / freedom)^(1/3) is nearly normal.
double UpperTail(double chiSquare, double freedom)
{
    const double spread = 2.0 / (9.0 * freedom);
    const double z = (std::cbrt(chiSquare / freedom) - (1.0 - spread)) / std::sqrt(spread);
    return 0.5 * std::erfc(z / std::sqrt(2.0));
}

struct EvenSplitTest {
    double likelihood = 0;
    int pairs = 0; // the pairs judged
};

EvenSplitTest TestEvenSplit(const std::array<std::uint64_t, 256>& counts)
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
    return {pairs < 2 ? 0.0 : UpperTail(chiSquare, pairs - 1), pairs};
}

} // namespace

double EvenSplitLikelihood(const std::array<std::uint64_t, 256>& counts) { return TestEvenSplit(counts).likelihood; }

double ChiSquareRows(const std::vector<const ValueCounts*>& rows)
{
    std::array<std::uint64_t, 256> prefix{}, window{};
    std::size_t laid = 0;
    const auto notLaid = [](const EvenSplitTest& test) { return test.pairs >= 2 && test.likelihood < kNotLaid; };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t v = 0; v < 256; ++v) {
            prefix[v] += (*rows[i])[v];
            window[v] += (*rows[i])[v];
            if (i >= kWindowRuns)
                window[v] -= (*rows[i - kWindowRuns])[v];
        }
        const EvenSplitTest test = TestEvenSplit(prefix);
        if (notLaid(test) || notLaid(TestEvenSplit(window)))
            break;
        if (test.likelihood >= kLaid)
            laid = i + 1;
    }
    return rows.empty() ? 0.0 : double(laid) / double(rows.size());
}

} // namespace velmoran
