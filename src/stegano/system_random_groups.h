#pragma once
// Random groups (three random bits each) from the system's cryptographic random source. They
// are drawn a batch at a time, so that a long message costs a few system calls, not one per
// pixel.

#include <array>
#include <cstddef>
#include <cstdint>

namespace velmoran {

class SystemRandomGroups {
public:
    // A value 0..7. Throws std::system_error when the system gives no random bytes.
    std::uint8_t Next()
    {
        if (groupsLeft_ == 0)
            TakeWord();
        const auto group = static_cast<std::uint8_t>(word_ & 7u);
        word_ >>= 3;
        --groupsLeft_;
        return group;
    }

private:
    static constexpr std::size_t BatchWords = 1024;
    static constexpr unsigned GroupsPerWord = 64 / 3;

    void TakeWord();
    void DrawBatch();

    std::array<std::uint64_t, BatchWords> batch_; // filled before it is read
    std::size_t nextWord_ = BatchWords;
    std::uint64_t word_ = 0;
    unsigned groupsLeft_ = 0;
};

} // namespace velmoran
