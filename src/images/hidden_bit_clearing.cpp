#include "hidden_bit_clearing.h"

#include "pixel32.h"
#include "qimage_bitmap.h"
#include "xorshift128.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>

namespace velmoran {
namespace {

constexpr Pixel32 kKeepAllButHiddenBits = 0xFFFEFEFEu;

// Positions are drawn this many writes ahead of their write, and their pixels prefetched:
// random writes into a large picture otherwise wait on memory one after the other. The
// positions come from their own generators, so drawing them early changes no sequence.
constexpr std::size_t kPositionsAhead = 16;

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
    if (!IsPixel32(image))
        return;
    QImageBitmap bitmap(image);
    const int width = bitmap.Width();
    for (int y = 0; y < bitmap.Height(); ++y) {
        Pixel32* row = bitmap.RowStart(y);
        for (int x = 0; x < width; ++x)
            row[x] &= kKeepAllButHiddenBits;
    }
}

void RandomizeHiddenBits(QImage& image, UniformDraw& draw)
{
    if (!IsPixel32(image) || image.width() == 0 || image.height() == 0)
        return;
    QImageBitmap bitmap(image);
    const auto width = static_cast<std::uint32_t>(bitmap.Width());
    const auto height = static_cast<std::uint32_t>(bitmap.Height());
    const std::uint64_t writes = std::uint64_t{width} * height * 20 / 100;

    Xorshift128 columns = SeededGenerator(draw);
    Xorshift128 rows = SeededGenerator(draw);
    const auto nextPosition = [&] {
        const std::uint32_t x = columns.Next() % width;
        const std::uint32_t y = rows.Next() % height;
        Pixel32* pixel = bitmap.RowStart(static_cast<int>(y)) + x;
        __builtin_prefetch(pixel, 1);
        return pixel;
    };

    std::array<Pixel32*, kPositionsAhead> ahead{};
    for (std::uint64_t i = 0; i < std::min<std::uint64_t>(writes, kPositionsAhead); ++i)
        ahead[i] = nextPosition();
    for (std::uint64_t i = 0; i < writes; ++i) {
        Pixel32*& slot = ahead[i % kPositionsAhead];
        *slot = WriteGroup(*slot, static_cast<std::uint8_t>(draw.Below(8)));
        if (i + kPositionsAhead < writes)
            slot = nextPosition();
    }
}

} // namespace velmoran
