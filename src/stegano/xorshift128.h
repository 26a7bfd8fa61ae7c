#pragma once
// Marsaglia's 128-bit xorshift generator. State word s[3] is his x, s[2] y, s[1] z, s[0] w;
// a 16-byte seed fills word i from bytes 4i..4i+3, little-endian. Pictures hidden with Random X
// depend on this exact sequence. A state seeded from a key block is key material: its owner
// wipes it. The generator itself stays a plain value so that hot loops keep it in registers.

#include "secure_wipe.h"

#include <array>
#include <cstdint>

namespace velmoran {

class Xorshift128 {
public:
    Xorshift128() = default; // all-zero state: every output is 0

    explicit Xorshift128(const std::uint8_t seed[16]) noexcept { Seed(seed); }

    void Seed(const std::uint8_t seed[16]) noexcept
    {
        for (int i = 0; i < 4; ++i) {
            const std::uint8_t* b = seed + 4 * i;
            state_[i] = std::uint32_t{b[0]} | (std::uint32_t{b[1]} << 8) |
                        (std::uint32_t{b[2]} << 16) | (std::uint32_t{b[3]} << 24);
        }
    }

    std::uint32_t Next() noexcept
    {
        const std::uint32_t a = state_[3];
        std::uint32_t r = state_[0];
        state_[3] = state_[2];
        state_[2] = state_[1];
        state_[1] = r;
        const std::uint32_t t = a ^ (a << 11);
        r = r ^ (r >> 19) ^ t ^ (t >> 8);
        state_[0] = r;
        return r;
    }

    const std::array<std::uint32_t, 4>& State() const noexcept { return state_; }

    void Wipe() noexcept { SecureWipe(state_.data(), sizeof state_); }

private:
    std::array<std::uint32_t, 4> state_{};
};

} // namespace velmoran
