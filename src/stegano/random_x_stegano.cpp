#include "random_x_stegano.h"

#include "capacity.h"

namespace velmoran {

namespace {

constexpr std::size_t SeedSize = 16;

// A miss streak longer than this many times the expected number of tries comes by chance with
// a probability below e^-64. It means the key block keeps the walk on pixels already taken: a
// zero seed draws column 0 forever, equal column and row seeds on a square picture draw only
// its diagonal. The walk then ends instead of waiting for a pixel that cannot come.
constexpr std::int64_t Patience = 64;

} // namespace

TRandomXStegano::TRandomXStegano(WorkingBitmap& bitmap, const std::uint8_t key[KeySize])
    : TStegano(bitmap),
      ColumnGenerator(key),
      RowGenerator(key + SeedSize),
      Visited(PixelCount()),
      pixelCount_(PixelCount())
{
    Keystream.Seed(key + 2 * SeedSize);
}

std::int32_t TRandomXStegano::Capacity() const
{
    return CapacityFraction(pixelCount_, 21, 90);
}

void TRandomXStegano::ClearMarks() noexcept
{
    Visited.Clear();
    visitedCount_ = 0;
    missStreak_ = 0;
    confined_ = false;
}

std::size_t TRandomXStegano::NextPixels(std::span<Pixel32*> pixels)
{
    std::size_t given = 0;
    while (given < pixels.size() && visitedCount_ < pixelCount_ && !confined_) {
        const Candidate candidate = TakeCandidate();
        if (Visited.TestAndSet(candidate.index)) {
            ++missStreak_;
            confined_ = KeyConfinesWalk();
            continue;
        }
        missStreak_ = 0;
        ++visitedCount_;
        pixels[given++] = candidate.pixel;
    }
    return given;
}

TRandomXStegano::Candidate TRandomXStegano::DrawCandidate() noexcept
{
    // Every try advances both generators, the column generator first.
    const std::uint32_t x = ColumnGenerator.Next() % static_cast<std::uint32_t>(Width);
    const std::uint32_t y = RowGenerator.Next() % static_cast<std::uint32_t>(Height);
    const Candidate candidate{Rows[y] + x, std::int64_t{y} * Width + x};
    __builtin_prefetch(candidate.pixel, 1);
    Visited.Prefetch(candidate.index);
    return candidate;
}

TRandomXStegano::Candidate TRandomXStegano::TakeCandidate() noexcept
{
    if (!aheadFilled_) {
        for (Candidate& candidate : ahead_)
            candidate = DrawCandidate();
        aheadFilled_ = true;
    }
    const Candidate next = ahead_[aheadNext_];
    ahead_[aheadNext_] = DrawCandidate();
    aheadNext_ = (aheadNext_ + 1) % Lookahead;
    return next;
}

bool TRandomXStegano::KeyConfinesWalk() const noexcept
{
    if (missStreak_ <= Patience)
        return false;
    const std::int64_t expectedTries = pixelCount_ / (pixelCount_ - visitedCount_) + 1;
    return missStreak_ > Patience * expectedTries;
}

} // namespace velmoran
