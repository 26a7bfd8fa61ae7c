#pragma once
// The keyed walk: columns and rows drawn by two xorshift generators, a pixel taken at most once,
// every field masked by a keystream. A 64-byte key block seeds it: bytes 0-15 the columns,
// 16-31 the rows, 32-47 the keystream; 48-63 are not used.

#include "stegano.h"
#include "visited_flags.h"
#include "xorshift128.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace velmoran {

class TRandomXStegano : public TStegano {
public:
    static constexpr std::size_t KeySize = 64;

    TRandomXStegano(WorkingBitmap& bitmap, const std::uint8_t key[KeySize]);

    // 21/90 of the pixel count: a frame then uses at most 70 % of the pixels.
    std::int32_t Capacity() const override;

    // Forgets which pixels were taken; the generators go on where they are.
    void ClearMarks() noexcept;

protected:
    std::size_t NextPixels(std::span<Pixel32*> pixels) override;

private:
    // A drawn position, whose pixel and flag are already on their way into the cache.
    struct Candidate {
        Pixel32* pixel;
        std::int64_t index;
    };

    // Each try is a cache and TLB miss on a large picture. Positions are drawn this many tries
    // ahead and their memory prefetched, then resolved strictly in draw order, so the walk
    // is the very same as trying one position at a time.
    static constexpr std::size_t Lookahead = 32;

    Candidate DrawCandidate() noexcept;
    Candidate TakeCandidate() noexcept;
    bool KeyConfinesWalk() const noexcept;

    Xorshift128 ColumnGenerator;
    Xorshift128 RowGenerator;
    VisitedFlags Visited;
    const std::int64_t pixelCount_;
    std::int64_t visitedCount_ = 0;
    std::int64_t missStreak_ = 0;
    bool confined_ = false;
    std::array<Candidate, Lookahead> ahead_{};
    std::size_t aheadNext_ = 0;
    bool aheadFilled_ = false;
};

} // namespace velmoran
