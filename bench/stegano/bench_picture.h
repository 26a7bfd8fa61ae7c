/*
 * Fills a pixel vector from a fixed seed and hands pointers to its rows to a bitmap, so that
 * engines working through Bitmap() and passes over Pixels() touch the same memory.
 */
#pragma once
// A 24-megapixel picture of random pixels in one block, rows one after another, as an opened
// photograph would be held.

#include "working_bitmap.h"

#include <cstdint>
#include <random>
#include <vector>

namespace velmoran::bench {

class BenchPicture {
public:
    static constexpr int Width = 6000;
    static constexpr int Height = 4000;
    static constexpr std::int64_t PixelCount = std::int64_t{Width} * Height;

    BenchPicture() : pixels_(static_cast<std::size_t>(PixelCount)), bitmap_(Width, RowStarts(pixels_))
    {
        std::mt19937 rng(2026);
        for (Pixel32& pixel : pixels_)
            pixel = static_cast<Pixel32>(rng());
    }

    // The row pointers are rebuilt from this object's own copy, so writes through one picture's
    // bitmap leave the other's pixels alone.
    BenchPicture(const BenchPicture& other) : pixels_(other.pixels_), bitmap_(Width, RowStarts(pixels_)) {}
    BenchPicture& operator=(const BenchPicture&) = delete;

    WorkingBitmap& Bitmap() { return bitmap_; }
    std::vector<Pixel32>& Pixels() { return pixels_; }
    const std::vector<Pixel32>& Pixels() const { return pixels_; }

private:
    static std::vector<Pixel32*> RowStarts(std::vector<Pixel32>& pixels)
    {
        std::vector<Pixel32*> rows;
        for (int y = 0; y < Height; ++y)
            rows.push_back(pixels.data() + static_cast<std::size_t>(y) * Width);
        return rows;
    }

    // Declared before bitmap_, whose initializer takes pointers into it; a resize would leave them
    // dangling.
    std::vector<Pixel32> pixels_;
    RowTableBitmap bitmap_;
};

} // namespace velmoran::bench
