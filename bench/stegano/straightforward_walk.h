#pragma once
// The Random X frame done the plain way, as a yardstick for the engine: draw a column and a row,
// test the pixel's flag, retry while it is taken, then read or rewrite the pixel, one pixel at a
// time with nothing drawn ahead. Its flags are bits, like the engine's, so that the comparison
// shows what drawing ahead gains.

#include "pixel32.h"
#include "weighted_checksum.h"
#include "working_bitmap.h"
#include "xorshift128.h"

#include <cstdint>
#include <span>
#include <vector>

namespace velmoran::bench {

class StraightforwardWalk {
public:
    StraightforwardWalk(WorkingBitmap& bitmap, const std::uint8_t key[64])
        : width_(static_cast<std::uint32_t>(bitmap.Width())),
          height_(static_cast<std::uint32_t>(bitmap.Height())),
          columns_(key), rows_(key + 16), keystream_(key + 32),
          visited_(std::size_t{width_} * height_)
    {
        for (std::uint32_t y = 0; y < height_; ++y)
            rowStarts_.push_back(bitmap.RowStart(static_cast<int>(y)));
    }

    void Insert(std::span<const std::uint8_t> message, std::uint8_t kind)
    {
        WriteBits(static_cast<std::uint32_t>(message.size()), 8);
        WriteBits(kind, 1);
        for (const std::uint8_t b : message)
            WriteBits(b, 3);
        WriteBits(WeightedChecksum(message) & 0xFFFFFF, 8);
    }

    std::vector<std::uint8_t> Extract(std::int64_t capacity)
    {
        const std::uint32_t length = ReadBits(8) & 0xFFFFFF;
        ReadBits(1);
        if (length == 0 || length > capacity)
            return {};
        std::vector<std::uint8_t> bytes(length);
        for (std::uint8_t& b : bytes)
            b = static_cast<std::uint8_t>(ReadBits(3));
        const std::uint32_t checksum = ReadBits(8) & 0xFFFFFF;
        return (WeightedChecksum(bytes) & 0xFFFFFF) == checksum ? bytes : std::vector<std::uint8_t>{};
    }

private:
    Pixel32& Next()
    {
        for (;;) {
            const std::uint32_t x = columns_.Next() % width_;
            const std::uint32_t y = rows_.Next() % height_;
            const std::size_t index = std::size_t{y} * width_ + x;
            if (!visited_[index]) {
                visited_[index] = true;
                return rowStarts_[y][x];
            }
        }
    }

    void WriteBits(std::uint32_t value, int pixels)
    {
        const std::uint32_t masked = value ^ keystream_.Next();
        for (int i = 0; i < pixels; ++i) {
            Pixel32& pixel = Next();
            pixel = WriteGroup(pixel, static_cast<std::uint8_t>(masked >> (3 * i)));
        }
    }

    std::uint32_t ReadBits(int pixels)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < pixels; ++i)
            value |= ReadGroup(Next()) << (3 * i);
        return value ^ keystream_.Next();
    }

    std::uint32_t width_;
    std::uint32_t height_;
    std::vector<Pixel32*> rowStarts_;
    Xorshift128 columns_;
    Xorshift128 rows_;
    Xorshift128 keystream_;
    std::vector<bool> visited_;
};

} // namespace velmoran::bench
