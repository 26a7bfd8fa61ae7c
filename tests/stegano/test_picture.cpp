/*
 * Builds pictures for tests in one block of memory, where the rows lie in random order with guard
 * pixels before, between and after them. Code that assumes evenly spaced rows or writes past a
 * row's end can then be caught, through wrong pixels or through GuardsIntact. PrintedSeed supplies
 * the seed of a random test and prints it, so that a failure can be replayed.
 */
#include "test_picture.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <numeric>

namespace velmoran::testing {

namespace {

RowTableBitmap MakeRowTable(int width, std::vector<Pixel32>& storage,
                            const std::vector<std::size_t>& offsets)
{
    std::vector<Pixel32*> rows;
    for (const std::size_t offset : offsets)
        rows.push_back(storage.data() + offset);
    return RowTableBitmap(width, std::move(rows));
}

std::vector<std::size_t> ShuffledRowOffsets(int width, int height, std::mt19937& rng,
                                            std::size_t& total)
{
    std::vector<std::size_t> order(static_cast<std::size_t>(height));
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::shuffle(order.begin(), order.end(), rng);
    std::uniform_int_distribution<std::size_t> gap(1, 9);
    std::vector<std::size_t> offsets(order.size());
    total = gap(rng);
    // With width 4, a first gap of 3 and the order 1, 0, row 1 starts at 3; after a gap of 2, row
    // 0 starts at 9.
    for (const std::size_t row : order) {
        offsets[row] = total;
        total += static_cast<std::size_t>(width) + gap(rng);
    }
    return offsets;
}

} // namespace

TestPicture::TestPicture(int width, int height, std::mt19937& rng)
    : width_(width), height_(height), bitmap_(width, {})
{
    std::size_t total = 0;
    rowOffsets_ = ShuffledRowOffsets(width, height, rng, total);
    storage_.assign(total, Guard);
    // The row pointers lead into storage_, so it must have its final size before they are taken.
    bitmap_ = MakeRowTable(width, storage_, rowOffsets_);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            At(x, y) = static_cast<Pixel32>(rng());
}

// Rows come out from y = 0 on without the gaps, so pixel (x, y) is at y * width + x.
std::vector<Pixel32> TestPicture::Pixels() const
{
    std::vector<Pixel32> pixels;
    for (const std::size_t offset : rowOffsets_)
        pixels.insert(pixels.end(), storage_.begin() + static_cast<std::ptrdiff_t>(offset),
                      storage_.begin() + static_cast<std::ptrdiff_t>(offset) + width_);
    return pixels;
}

// A pointer into a gap belongs to no row and gives nullopt.
std::optional<std::pair<int, int>> TestPicture::PositionOf(const Pixel32* pixel) const
{
    for (int y = 0; y < height_; ++y) {
        const Pixel32* row = storage_.data() + rowOffsets_[static_cast<std::size_t>(y)];
        if (pixel >= row && pixel < row + width_)
            return std::pair{static_cast<int>(pixel - row), y};
    }
    return std::nullopt;
}

bool TestPicture::GuardsIntact() const
{
    std::vector<bool> inRow(storage_.size(), false);
    for (const std::size_t offset : rowOffsets_)
        std::fill_n(inRow.begin() + static_cast<std::ptrdiff_t>(offset), width_, true);
    for (std::size_t i = 0; i < storage_.size(); ++i)
        if (!inRow[i] && storage_[i] != Guard)
            return false;
    return true;
}

unsigned PrintedSeed(const char* test)
{
    const char* replay = std::getenv("VELMORAN_TEST_SEED");
    // The variable is read as decimal; text without leading digits gives seed 0.
    const unsigned seed = replay != nullptr ? static_cast<unsigned>(std::strtoul(replay, nullptr, 10))
                                            : std::random_device{}();
    std::cout << test << " seed " << seed << '\n';
    return seed;
}

} // namespace velmoran::testing
