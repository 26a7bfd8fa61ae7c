/*
 * Walks the picture through one cursor, X and Y, which WalkRuns alone advances here. Single pixels
 * and whole spans of groups both go through it, so calls of either kind continue where the last
 * one stopped, and writing and reading meet the same pixels in the same order only from the same
 * starting position.
 */
#include "naive_stegano.h"

#include "capacity.h"

#include <algorithm>

namespace velmoran {

TNaiveStegano::TNaiveStegano(WorkingBitmap& bitmap) : TStegano(bitmap) {}

std::int32_t TNaiveStegano::Capacity() const { return CapacityOf(PixelCount()); }

std::int32_t TNaiveStegano::CapacityOf(std::int64_t pixelCount) noexcept
{
    // Truncated: 10 pixels give 30 / 9 = 3.
    return CapacityFraction(pixelCount, 3, 9);
}

template <class Visit>
std::size_t TNaiveStegano::WalkRuns(std::size_t count, Visit visit)
{
    if (PixelCount() == 0)
        return 0;
    std::size_t done = 0;
    while (done < count && Y <= MaxY) {
        // A run stops at the row's end, since rows are reached by separate pointers: with Width 5,
        // X 3 and count 4, it hands out 2 pixels, then 2 from the next row.
        const std::size_t length = std::min(count - done, static_cast<std::size_t>(Width - X));
        visit(Rows[static_cast<std::size_t>(Y)] + X, done, length);
        done += length;
        X += static_cast<std::int32_t>(length);
        if (X > MaxX) {
            X = 0;
            ++Y;
        }
    }
    // Less than count when the picture ends first.
    return done;
}

Pixel32* TNaiveStegano::NextPixel()
{
    // Stays null once the walk is past the last pixel.
    Pixel32* next = nullptr;
    WalkRuns(1, [&](Pixel32* run, std::size_t, std::size_t) { next = run; });
    return next;
}

std::size_t TNaiveStegano::WriteGroups(std::span<const std::uint8_t> groups)
{
    return WithGroupWriter([&](auto write) {
        return WalkRuns(groups.size(), [&](Pixel32* run, std::size_t done, std::size_t length) {
            const std::uint8_t* source = groups.data() + done;
            for (std::size_t i = 0; i < length; ++i)
                run[i] = write(run[i], source[i]);
        });
    });
}

std::size_t TNaiveStegano::ReadGroups(std::span<std::uint8_t> groups)
{
    return WalkRuns(groups.size(), [&](Pixel32* run, std::size_t done, std::size_t length) {
        std::uint8_t* target = groups.data() + done;
        for (std::size_t i = 0; i < length; ++i)
            target[i] = static_cast<std::uint8_t>(ReadGroup(run[i]));
    });
}

} // namespace velmoran
