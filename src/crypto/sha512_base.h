#pragma once
// SHA-512 state, buffering and 128-bit length counting (FIPS 180-4). The concrete hash supplies
// the initial value and the padding.

#include <array>
#include <cstddef>
#include <cstdint>

#include "hash.h"

namespace velmoran {

class TSha512Base : public THash {
public:
    ~TSha512Base() override;

    void Wipe() override;
    void Update(const void* buffer, std::uint32_t size) override;

protected:
    TSha512Base() = default;

    // Compresses BlockBuffer into HashState, then zeroes BlockBuffer and BufferFill.
    void CompressBlock();

    // Everything that depends on the message, in one place so that one wipe covers it.
    struct State {
        std::uint64_t bit_count_high;  // the 128-bit message length in bits
        std::uint64_t bit_count_low;
        std::uint32_t buffer_fill;     // bytes in block_buffer, 0 to 127 between calls
        std::array<std::uint64_t, 8> hash_state;
        std::array<std::uint8_t, 128> block_buffer; // zero at and after buffer_fill between calls
    };
    State state_{};

private:
    void AddToBitCount(std::uint32_t byte_count) noexcept;
};

} // namespace velmoran
