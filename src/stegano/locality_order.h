#pragma once
// An order for visiting a long stretch of walk pixels neighbourhood by neighbourhood. A random
// walk over a large picture touches a new page for nearly every pixel; visited in walk order,
// every pixel costs an address translation and a memory fetch of its own. Sorted by buckets
// of 1024 or more neighbouring pixels (row-major), a page is translated about once per bucket
// and its lines are fetched close together. The pixels are distinct, so the order of
// visiting them changes nothing.

#include "pixel32.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace velmoran {

class LocalityOrder {
public:
    // For a picture of `pixelCount` pixels, at most `maxStretch` pixels in one stretch.
    LocalityOrder(std::size_t pixelCount, std::size_t maxStretch);

    // The bucket of the pixel with row-major index `index`.
    std::uint32_t BucketOf(std::size_t index) const noexcept
    {
        return static_cast<std::uint32_t>(index >> shift_);
    }
    // The row-major index of the first pixel of `bucket`. Buckets depend on the pixel count
    // alone: every order of a picture of one size has the same.
    std::size_t FirstIndexOf(std::uint32_t bucket) const noexcept { return std::size_t{bucket} << shift_; }

    // Orders the stretch pixels[i], whose buckets are buckets[i], by bucket; the pixels of one
    // bucket keep their order. Afterwards Pixel(k) is the k-th pixel in that order and
    // Position(k) its place i in the stretch.
    void Sort(std::span<Pixel32* const> pixels, std::span<const std::uint32_t> buckets);

    // The same order for `count` items of a stretch, item i in bucket bucketOf(i): calls
    // put(k, i) for the item i that comes k-th.
    template <class ItemBucket, class Put>
    void Arrange(std::size_t count, ItemBucket bucketOf, Put put);

    Pixel32* Pixel(std::size_t k) const noexcept { return sortedPixels_[k]; }
    std::uint32_t Position(std::size_t k) const noexcept { return sortedPositions_[k]; }

private:
    unsigned shift_;
    std::size_t bucketCount_;
    std::unique_ptr<std::uint32_t[]> starts_; // bucketCount_ + 1 running offsets
    std::unique_ptr<Pixel32*[]> sortedPixels_;
    std::unique_ptr<std::uint32_t[]> sortedPositions_;
};

template <class ItemBucket, class Put>
void LocalityOrder::Arrange(std::size_t count, ItemBucket bucketOf, Put put)
{
    std::fill_n(starts_.get(), bucketCount_ + 1, 0u);
    for (std::size_t i = 0; i < count; ++i)
        ++starts_[bucketOf(i) + 1];
    for (std::size_t b = 1; b <= bucketCount_; ++b)
        starts_[b] += starts_[b - 1];
    for (std::uint32_t i = 0; i < count; ++i)
        put(starts_[bucketOf(i)]++, i);
}

} // namespace velmoran
