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
    std::fill_n(starts_.get(), bucketCount_ + 1, 0u);
    for (const std::uint32_t bucket : buckets)
        ++starts_[bucket + 1];
    for (std::size_t b = 1; b <= bucketCount_; ++b)
        starts_[b] += starts_[b - 1];
    for (std::uint32_t position = 0; position < buckets.size(); ++position) {
        const std::uint32_t k = starts_[buckets[position]]++;
        sortedPixels_[k] = pixels[position];
        sortedPositions_[k] = position;
    }
}

} // namespace velmoran
