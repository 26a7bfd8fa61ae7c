#pragma once
// The SHA-512 compression function over whole 128-byte blocks.

#include <array>
#include <cstddef>
#include <cstdint>

namespace velmoran {

// Runs the 80 rounds of FIPS 180-4 section 6.4.2 over block_count consecutive blocks, folding each
// into state. The message schedule lives on the stack and is wiped before returning.
void Sha512CompressBlocks(std::array<std::uint64_t, 8>& state, const std::uint8_t* blocks,
                          std::size_t block_count) noexcept;

} // namespace velmoran
