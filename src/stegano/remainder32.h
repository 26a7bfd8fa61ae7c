#pragma once
// n mod d for 32-bit n by a multiplication instead of a division (Lemire, Kaser and Kurz,
// "Faster remainder by direct computation", 2019). Exact for every 32-bit n and every d >= 1.
// A random walk takes two remainders per try, and a hardware division costs more than the
// rest of the try put together.

#include <cstdint>

namespace velmoran {

class Remainder32 {
public:
    explicit constexpr Remainder32(std::uint32_t divisor) noexcept
        : divisor_(divisor), inverse_(UINT64_MAX / divisor + 1)
    {
    }

    constexpr std::uint32_t operator()(std::uint32_t n) const noexcept
    {
        // The high 64 bits of the 96-bit product (inverse * n mod 2^64) * divisor, from two
        // 64-bit products.
        const std::uint64_t fraction = inverse_ * n;
        const std::uint64_t low = (fraction & 0xFFFFFFFFu) * divisor_;
        const std::uint64_t high = (fraction >> 32) * divisor_;
        return static_cast<std::uint32_t>((high + (low >> 32)) >> 32);
    }

private:
    std::uint64_t divisor_;
    std::uint64_t inverse_;
};

} // namespace velmoran
