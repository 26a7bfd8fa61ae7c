#pragma once
// RS analysis. Groups of four neighbouring values are called regular when flipping the lowest
// bits of the middle two makes the group rougher, singular when it makes it smoother; the same
// with a shift by one the other way (-1 <-> 0, 1 <-> 2). In an untouched picture both ways give
// about the same counts; flipping lowest bits drives the two apart at a rate that, measured on
// the picture and on the picture with every lowest bit flipped, gives the estimate.

#include <array>
#include <cstdint>

namespace velmoran {

class RsCounts {
public:
    // The values of a row in groups of four neighbours, the last values that fill no group left
    // over; groups with a clipped value are left out.
    void AddRow(const std::uint8_t* values, int count) noexcept;
    RsCounts& operator+=(const RsCounts& other);

    // The share of changed lowest bits; 0 when there are no groups.
    double Estimate() const;

private:
    // [picture as it is, every lowest bit flipped][flip, shift]: regular minus singular groups.
    std::array<std::array<std::int64_t, 2>, 2> lead_{};
};

} // namespace velmoran
