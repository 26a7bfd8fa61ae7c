#pragma once
// Sample pair analysis. Pairs of neighbouring values are sorted by the difference of their
// halves (v/2 - u/2, the "trace") and by which of the two is odd. In an untouched picture a pair
// at an odd difference is as likely to start at an even as at an odd value; flipping lowest bits
// moves pairs between those kinds at known rates, and the rate that restores the balance is the
// estimate.

#include <array>
#include <cstdint>

namespace velmoran {

class SamplePairCounts {
public:
    // The pairs (u[i], v[i]) for i below count, each u to the left of or above its v. Pairs with
    // a clipped value are left out.
    void AddPairs(const std::uint8_t* u, const std::uint8_t* v, int count) noexcept;
    SamplePairCounts& operator+=(const SamplePairCounts& other);

    // The share of changed lowest bits; 0 when there are no pairs.
    double Estimate() const;

private:
    static constexpr int kTraces = 255; // v/2 - u/2 from -127 to 127
    // [trace + 127][parities]: parities is 2 * (u odd) + (v odd).
    std::array<std::array<std::uint64_t, 4>, kTraces> counts_{};
};

} // namespace velmoran
