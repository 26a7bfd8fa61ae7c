#pragma once
// Where the bytes after the terminator of an enciphered text come from. Their values are not
// part of the format; they only keep the last block from giving the text's length away.

#include <cstdint>
#include <span>

namespace velmoran {

class BlockFilling {
public:
    virtual ~BlockFilling() = default;
    virtual void Fill(std::span<std::uint8_t> bytes) = 0;
};

// The operating system's cryptographic random source (getrandom).
class SystemRandomFilling final : public BlockFilling {
public:
    // Throws std::system_error if the system cannot supply random bytes.
    void Fill(std::span<std::uint8_t> bytes) override;
};

} // namespace velmoran
