#include "hidden_bit_clearing.h"

#include "locality_order.h"
#include "picture_bands.h"
#include "pixel32.h"
#include "qimage_bitmap.h"
#include "row_pass.h"
#include "xorshift128.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <vector>

namespace velmoran {
namespace {

constexpr Pixel32 kKeepAllButHiddenBits = 0xFFFEFEFEu;

// Writes are drawn a stretch at a time and made neighbourhood by neighbourhood, as the keyed
// walk does: one after the other in draw order, each random write into a large picture waits
// on memory of its own.
constexpr std::uint64_t kWritesPerStretch = std::uint64_t{1} << 19;
// Pixels are fetched this many writes ahead of their write.
constexpr std::size_t kPixelsAhead = 16;

// Writes every row of `from`, hidden bits cleared, to the same row of `to`, which may be `from`.
void ZeroRows(WorkingBitmap& from, WorkingBitmap& to, WorkProgress& progress)
{
    PassRows(from, to, progress, [](const Pixel32* source, Pixel32* row, int width) {
        for (int x = 0; x < width; ++x)
            row[x] = source[x] & kKeepAllButHiddenBits;
    });
}

Xorshift128 SeededGenerator(UniformDraw& draw)
{
    std::array<std::uint8_t, 16> seed{};
    for (std::uint8_t& byte : seed)
        byte = static_cast<std::uint8_t>(draw.Below(256));
    return Xorshift128(seed.data());
}

} // namespace

ClockSeededDraw::ClockSeededDraw()
    : engine_(static_cast<std::mt19937::result_type>(
          std::chrono::high_resolution_clock::now().time_since_epoch().count()))
{
}

std::uint32_t ClockSeededDraw::Below(std::uint32_t bound)
{
    return std::uniform_int_distribution<std::uint32_t>(0, bound - 1)(engine_);
}

void ZeroHiddenBits(QImage& image)
{
    WorkProgress unwatched;
    ZeroHiddenBits(image, unwatched);
}

void ZeroHiddenBits(QImage& image, WorkProgress& progress)
{
    if (!IsPixel32(image))
        return;
    QImageBitmap bitmap(image);
    ZeroRows(bitmap, bitmap, progress);
}

QImage ZeroedHiddenBits(const QImage& image, WorkProgress& progress)
{
    if (!IsPixel32(image))
        return CopyPicture(image, progress);
    QImage copy = BlankLike(image, image.format());
    QImageReadView from(image);
    QImageBitmap to(copy);
    ZeroRows(from, to, progress);
    return copy;
}

void RandomizeHiddenBits(QImage& image, UniformDraw& draw)
{
    WorkProgress unwatched;
    RandomizeHiddenBits(image, draw, unwatched);
}

void RandomizeHiddenBits(QImage& image, UniformDraw& draw, WorkProgress& progress)
{
    if (!IsPixel32(image) || image.width() == 0 || image.height() == 0)
        return;
    QImageBitmap bitmap(image);
    const auto width = static_cast<std::uint32_t>(bitmap.Width());
    const auto height = static_cast<std::uint32_t>(bitmap.Height());
    const std::uint64_t pixels = std::uint64_t{width} * height;
    const std::uint64_t writes = pixels * 20 / 100;
    progress.AddTotal(writes);

    Xorshift128 columns = SeededGenerator(draw);
    Xorshift128 rows = SeededGenerator(draw);
    // Each sequence is drawn in the order of the writes: positions from their own generators,
    // values from `draw`, so drawing a stretch of each at once changes none of them.
    const auto stretchSize = static_cast<std::size_t>(std::min(writes, kWritesPerStretch));
    std::vector<Pixel32*> targets(stretchSize);
    std::vector<std::uint32_t> buckets(stretchSize);
    std::vector<std::uint8_t> values(stretchSize);
    LocalityOrder order(static_cast<std::size_t>(pixels), stretchSize);
    for (std::uint64_t done = 0; done < writes;) {
        const auto stretch = static_cast<std::size_t>(std::min<std::uint64_t>(writes - done, stretchSize));
        for (std::size_t i = 0; i < stretch; ++i) {
            const std::uint32_t x = columns.Next() % width;
            const std::uint32_t y = rows.Next() % height;
            targets[i] = bitmap.RowStart(static_cast<int>(y)) + x;
            buckets[i] = order.BucketOf(std::size_t{y} * width + x);
            values[i] = static_cast<std::uint8_t>(draw.Below(8));
        }
        // Writes to one pixel keep their draw order within a bucket, so the last one still wins.
        order.Sort({targets.data(), stretch}, {buckets.data(), stretch});
        for (std::size_t k = 0; k < stretch; ++k) {
            if (k + kPixelsAhead < stretch)
                __builtin_prefetch(order.Pixel(k + kPixelsAhead), 1);
            Pixel32* pixel = order.Pixel(k);
            *pixel = WriteGroup(*pixel, values[order.Position(k)]);
        }
        done += stretch;
        progress.Advance(stretch);
    }
}

} // namespace velmoran
