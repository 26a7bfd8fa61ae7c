#include "locality_order.h"

#include <algorithm>
#include <bit>

namespace velmoran {

namespace {

// 1024 pixels, a 4 KiB page of a picture's rows, at the least; at most 2^8 buckets, so that
// the counts and the ends of the buckets being filled stay in the first-level cache. A bucket
// of a 24-megapixel picture then spans about a hundred pages, still few enough for the
// translation cache.
constexpr unsigned MinShift = 10;
constexpr unsigned MaxBucketBits = 8;

unsigned BucketShift(std::size_t pixelCount)
{
    const auto bits = static_cast<unsigned>(std::bit_width(pixelCount));
    return std::max(MinShift, bits > MaxBucketBits ? bits - MaxBucketBits : 0u);
}

} // namespace

LocalityOrder::LocalityOrder(std::size_t pixelCount, std::size_t maxStretch)
    : shift_(BucketShift(pixelCount)),
      bucketCount_((pixelCount >> shift_) + 1),
      starts_(std::make_unique_for_overwrite<std::uint32_t[]>(bucketCount_ + 1)),
      sortedPixels_(std::make_unique_for_overwrite<Pixel32*[]>(maxStretch)),
      sortedPositions_(std::make_unique_for_overwrite<std::uint32_t[]>(maxStretch))
{
}

void LocalityOrder::Sort(std::span<Pixel32* const> pixels, std::span<const std::uint32_t> buckets)
{
    Arrange(buckets.size(), [&](std::size_t i) { return buckets[i]; }, [&](std::uint32_t k, std::uint32_t i) {
        sortedPixels_[k] = pixels[i];
        sortedPositions_[k] = i;
    });
}

} // namespace velmoran
