#pragma once
// Pictures for engine tests. TestPicture lays its rows out of order, each with its own gap of
// guard words, so a walk that assumes one stride or strays past a row end shows up.

#include "working_bitmap.h"

#include <cstdint>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace velmoran::testing {

class TestPicture {
public:
    TestPicture(int width, int height, std::mt19937& rng);

    WorkingBitmap& Bitmap() { return bitmap_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    Pixel32& At(int x, int y) { return storage_[rowOffsets_[static_cast<std::size_t>(y)] + static_cast<std::size_t>(x)]; }

    // Row-major copy of every pixel.
    std::vector<Pixel32> Pixels() const;
    // (x, y) of a pixel of this picture; nothing for any other address.
    std::optional<std::pair<int, int>> PositionOf(const Pixel32* pixel) const;
    bool GuardsIntact() const;

private:
    static constexpr Pixel32 Guard = 0xA5C3E187u;

    int width_;
    int height_;
    std::vector<Pixel32> storage_;
    std::vector<std::size_t> rowOffsets_;
    RowTableBitmap bitmap_;
};

// A huge picture for capacity and length checks whose rows all share one row of storage.
class SharedRowBitmap final : public WorkingBitmap {
public:
    SharedRowBitmap(int width, int height) : row_(static_cast<std::size_t>(width)), height_(height) {}
    int Width() const override { return static_cast<int>(row_.size()); }
    int Height() const override { return height_; }
    Pixel32* RowStart(int) override { return row_.data(); }
    const std::vector<Pixel32>& Row() const { return row_; }

private:
    std::vector<Pixel32> row_;
    int height_;
};

// Seed for a randomised test, printed so that a failure can be replayed by setting
// VELMORAN_TEST_SEED.
unsigned PrintedSeed(const char* test);

} // namespace velmoran::testing
