#include "sample_pairs.h"

#include "channel_planes.h"
#include "quadratic_root.h"

namespace velmoran {

void SamplePairCounts::AddPairs(const std::uint8_t* u, const std::uint8_t* v, int count) noexcept
{
    for (int i = 0; i < count; ++i) {
        if (Clipped(u[i]) || Clipped(v[i]))
            continue;
        const int trace = (v[i] >> 1) - (u[i] >> 1);
        ++counts_[static_cast<std::size_t>(trace + 127)][static_cast<std::size_t>(((u[i] & 1) << 1) | (v[i] & 1))];
    }
}

SamplePairCounts& SamplePairCounts::operator+=(const SamplePairCounts& other)
{
    for (std::size_t t = 0; t < counts_.size(); ++t)
        for (std::size_t k = 0; k < 4; ++k)
            counts_[t][k] += other.counts_[t][k];
    return *this;
}

double SamplePairCounts::Estimate() const
{
    // Within the trace m a pair is even-even or odd-odd (difference 2m), even-odd (2m + 1) or
    // odd-even (2m - 1). With x = 1 - 2q for a share q of changed bits, the balance of the
    // difference 2m + 1 between the traces m and m + 1 gives
    //   (C_m - C_m+1)/2 x^2 + (D_m + D_m+1) x + (B_m - B_m+1) - (C_m - C_m+1)/2 = 0,
    // C the pairs of a trace, B its even-odd plus odd-even pairs and D its even-odd minus
    // odd-even pairs. The equations are summed, those of negative traces turned round, since
    // the picture is the same seen from the other side.
    double a = 0, b = 0, c = 0;
    for (std::size_t t = 0; t + 1 < counts_.size(); ++t) {
        const auto& here = counts_[t];
        const auto& next = counts_[t + 1];
        const auto all = [](const std::array<std::uint64_t, 4>& k) { return double(k[0] + k[1] + k[2] + k[3]); };
        const double pairs = (all(here) - all(next)) / 2;
        const double odd = double(here[1] + here[2]) - double(next[1] + next[2]);
        const double lean = (double(here[1]) - double(here[2])) + (double(next[1]) - double(next[2]));
        const double side = t >= 127 ? 1.0 : -1.0;
        a += side * pairs;
        b += side * lean;
        c += side * (odd - pairs);
    }
    const double x = RootNear(a, b, c, 1.0);
    return (1.0 - x) / 2.0;
}

} // namespace velmoran
