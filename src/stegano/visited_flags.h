#pragma once
// One bit per pixel: which pixels a random walk has taken. A bit rather than a byte keeps the
// flags of a 24-megapixel picture at 3 MB, small enough to stay in the last-level cache while
// the pixels themselves miss it.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace velmoran {

class VisitedFlags {
public:
    explicit VisitedFlags(std::int64_t count)
        : words_(static_cast<std::size_t>((count + BitsPerWord - 1) / BitsPerWord))
    {
    }

    // Marks the flag and says whether it was already set.
    bool TestAndSet(std::int64_t index) noexcept
    {
        std::uint64_t& word = words_[static_cast<std::size_t>(index / BitsPerWord)];
        const std::uint64_t bit = std::uint64_t{1} << (index % BitsPerWord);
        const bool wasSet = (word & bit) != 0;
        word |= bit;
        return wasSet;
    }

    // Starts loading the flag's cache line for a TestAndSet a little later.
    void Prefetch(std::int64_t index) const noexcept
    {
        __builtin_prefetch(&words_[static_cast<std::size_t>(index / BitsPerWord)], 1);
    }

    void Clear() noexcept { std::fill(words_.begin(), words_.end(), 0); }

private:
    static constexpr std::int64_t BitsPerWord = 64;
    std::vector<std::uint64_t> words_;
};

} // namespace velmoran
