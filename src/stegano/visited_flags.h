#pragma once
// One bit per pixel: which pixels a random walk has taken. A bit rather than a byte keeps the
// flags of a 24-megapixel picture at 3 MB, small enough to stay in the last-level cache while
// the pixels themselves miss it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace velmoran {

class VisitedFlags {
public:
    // The flags come from calloc: a large block arrives as zero pages that cost nothing until
    // touched, so an extraction that reads nine pixels never pays for clearing 3 MB.
    explicit VisitedFlags(std::size_t count)
        : wordCount_((count + BitsPerWord - 1) / BitsPerWord),
          words_(static_cast<std::uint64_t*>(std::calloc(std::max<std::size_t>(wordCount_, 1), sizeof(std::uint64_t))))
    {
        if (!words_)
            throw std::bad_alloc();
    }

    // Marks the flag and says whether it was already set.
    bool TestAndSet(std::size_t index) noexcept
    {
        std::uint64_t& word = words_[index / BitsPerWord];
        const std::uint64_t bit = std::uint64_t{1} << (index % BitsPerWord);
        const bool wasSet = (word & bit) != 0;
        word |= bit;
        return wasSet;
    }

    void Set(std::size_t index) noexcept { words_[index / BitsPerWord] |= std::uint64_t{1} << (index % BitsPerWord); }

    bool Test(std::size_t index) const noexcept
    {
        return ((words_[index / BitsPerWord] >> (index % BitsPerWord)) & 1) != 0;
    }

    // Starts loading the flag's cache line for a TestAndSet a little later.
    void Prefetch(std::size_t index) const noexcept { __builtin_prefetch(&words_[index / BitsPerWord], 1); }

    void Clear() noexcept { std::memset(words_.get(), 0, wordCount_ * sizeof(std::uint64_t)); }

    // Takes the flags of another set of as many pixels.
    void CopyFrom(const VisitedFlags& other) noexcept
    {
        std::memcpy(words_.get(), other.words_.get(), std::min(wordCount_, other.wordCount_) * sizeof(std::uint64_t));
    }

private:
    struct Free {
        void operator()(std::uint64_t* words) const noexcept { std::free(words); }
    };

    static constexpr std::size_t BitsPerWord = 64;
    std::size_t wordCount_;
    std::unique_ptr<std::uint64_t[], Free> words_;
};

} // namespace velmoran
