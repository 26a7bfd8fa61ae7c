#include "rs_analysis.h"

#include "channel_planes.h"
#include "quadratic_root.h"

#include <cstdlib>

namespace velmoran {
namespace {

int Roughness(int a, int b, int c, int d) { return std::abs(b - a) + std::abs(c - b) + std::abs(d - c); }

int Flip(int v) { return v ^ 1; }
int Shift(int v) { return ((v + 1) ^ 1) - 1; }

// +1 regular, -1 singular, 0 unusable, for a group whose middle two values are changed by `change`.
template <class Change>
int Kind(int a, int b, int c, int d, Change change)
{
    const int before = Roughness(a, b, c, d);
    const int after = Roughness(a, change(b), change(c), d);
    return (after > before) - (after < before);
}

} // namespace

void RsCounts::AddRow(const std::uint8_t* values, int count) noexcept
{
    std::array<std::array<std::int64_t, 2>, 2> lead{};
    for (int x = 0; x + 4 <= count; x += 4) {
        const std::uint8_t* group = values + x;
        if (Clipped(group[0]) || Clipped(group[1]) || Clipped(group[2]) || Clipped(group[3]))
            continue;
        const int a = group[0], b = group[1], c = group[2], d = group[3];
        lead[0][0] += Kind(a, b, c, d, Flip);
        lead[0][1] += Kind(a, b, c, d, Shift);
        lead[1][0] += Kind(Flip(a), Flip(b), Flip(c), Flip(d), Flip);
        lead[1][1] += Kind(Flip(a), Flip(b), Flip(c), Flip(d), Shift);
    }
    for (std::size_t i = 0; i < 2; ++i)
        for (std::size_t j = 0; j < 2; ++j)
            lead_[i][j] += lead[i][j];
}

RsCounts& RsCounts::operator+=(const RsCounts& other)
{
    for (std::size_t i = 0; i < 2; ++i)
        for (std::size_t j = 0; j < 2; ++j)
            lead_[i][j] += other.lead_[i][j];
    return *this;
}

double RsCounts::Estimate() const
{
    const double d0 = double(lead_[0][0]), d1 = double(lead_[1][0]);
    const double dm0 = double(lead_[0][1]), dm1 = double(lead_[1][1]);
    // The root z of smaller size gives p = z / (z - 1/2), the share of values that carry
    // message bits: twice the share of changed ones.
    const double z = RootNear(2 * (d1 + d0), dm0 - dm1 - d1 - 3 * d0, d0 - dm0, 0.0);
    const double denominator = z - 0.5;
    if (denominator == 0)
        return 0;
    return z / denominator / 2.0;
}

} // namespace velmoran
