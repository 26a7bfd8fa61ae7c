/*
 * Absorbs a message in pieces of any size: Update counts the bits, tops up a partly filled block,
 * compresses whole blocks and keeps the tail in state_. Between calls the buffer holds fewer than
 * 128 bytes and is zero beyond them, which the derived class's padding relies on.
 */
#include "sha512_base.h"

#include <algorithm>
#include <cstring>

#include "secure_wipe.h"
#include "sha512_compress.h"

namespace velmoran {

TSha512Base::~TSha512Base()
{
    // A component that is not ready holds nothing but zeros already.
    if (ready_)
        TSha512Base::Wipe();
}

void TSha512Base::Wipe()
{
    SecureWipe(&state_, sizeof state_);
    ready_ = false;
}

void TSha512Base::AddToBitCount(std::uint32_t byte_count) noexcept
{
    // Widened before multiplying: a 32-bit product would wrap from 2^29 bytes on.
    const std::uint64_t added_bits = std::uint64_t{byte_count} * 8;
    state_.bit_count_low += added_bits;
    // An unsigned sum smaller than its addend has wrapped, so one is carried into the high word.
    if (state_.bit_count_low < added_bits)
        ++state_.bit_count_high;
}

void TSha512Base::Update(const void* buffer, std::uint32_t size)
{
    if (!ready_)
        throw EHashError(kHashNotInitialized);
    AddToBitCount(size);

    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    std::size_t remaining = size;
    // With 100 bytes buffered and 50 arriving, 28 complete the block and 22 go on to the code
    // below.
    if (state_.buffer_fill > 0) {
        const std::size_t room = state_.block_buffer.size() - state_.buffer_fill;
        const std::size_t taken = std::min(remaining, room);
        std::memcpy(state_.block_buffer.data() + state_.buffer_fill, bytes, taken);
        bytes += taken;
        remaining -= taken;
        state_.buffer_fill += static_cast<std::uint32_t>(taken);
        if (state_.buffer_fill < state_.block_buffer.size())
            return;
        CompressBlock();
    }
    // Whole blocks go straight from the caller's buffer: same digest, one copy fewer.
    const std::size_t whole_blocks = remaining / state_.block_buffer.size();
    if (whole_blocks > 0) {
        Sha512CompressBlocks(state_.hash_state, bytes, whole_blocks);
        bytes += whole_blocks * state_.block_buffer.size();
        remaining -= whole_blocks * state_.block_buffer.size();
    }

    // The buffer is empty and zeroed here, either untouched or just cleared by CompressBlock, so
    // fewer than 128 bytes copied to its start keep the zero tail.
    std::memcpy(state_.block_buffer.data(), bytes, remaining);
    state_.buffer_fill = static_cast<std::uint32_t>(remaining);
}

void TSha512Base::CompressBlock()
{
    Sha512CompressBlocks(state_.hash_state, state_.block_buffer.data(), 1);
    state_.block_buffer.fill(0);
    state_.buffer_fill = 0;
}

} // namespace velmoran
