#include "sha512_base.h"

#include <algorithm>
#include <cstring>

#include "secure_wipe.h"
#include "sha512_compress.h"

namespace velmoran {

TSha512Base::~TSha512Base()
{
    TSha512Base::Wipe();
}

void TSha512Base::Wipe()
{
    SecureWipe(&bit_count_high_, sizeof bit_count_high_);
    SecureWipe(&bit_count_low_, sizeof bit_count_low_);
    SecureWipe(&buffer_fill_, sizeof buffer_fill_);
    SecureWipe(block_buffer_.data(), block_buffer_.size());
    SecureWipe(hash_state_.data(), sizeof hash_state_);
    ready_ = false;
}

void TSha512Base::AddToBitCount(std::uint32_t byte_count) noexcept
{
    const std::uint64_t added_bits = std::uint64_t{byte_count} * 8;
    bit_count_low_ += added_bits;
    if (bit_count_low_ < added_bits)
        ++bit_count_high_;
}

void TSha512Base::Update(const void* buffer, std::uint32_t size)
{
    if (!ready_)
        throw EHashError(kHashNotInitialized);
    AddToBitCount(size);

    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    std::size_t remaining = size;
    if (buffer_fill_ > 0) {
        const std::size_t room = block_buffer_.size() - buffer_fill_;
        const std::size_t taken = std::min(remaining, room);
        std::memcpy(block_buffer_.data() + buffer_fill_, bytes, taken);
        bytes += taken;
        remaining -= taken;
        buffer_fill_ += static_cast<std::uint32_t>(taken);
        if (buffer_fill_ < block_buffer_.size())
            return;
        CompressBlock();
    }
    // Whole blocks go straight from the caller's buffer: same digest, one copy fewer.
    const std::size_t whole_blocks = remaining / block_buffer_.size();
    Sha512CompressBlocks(hash_state_, bytes, whole_blocks);
    bytes += whole_blocks * block_buffer_.size();
    remaining -= whole_blocks * block_buffer_.size();

    std::memcpy(block_buffer_.data(), bytes, remaining);
    buffer_fill_ = static_cast<std::uint32_t>(remaining);
}

void TSha512Base::CompressBlock()
{
    Sha512CompressBlocks(hash_state_, block_buffer_.data(), 1);
    block_buffer_.fill(0);
    buffer_fill_ = 0;
}

} // namespace velmoran
