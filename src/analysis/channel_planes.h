#pragma once
// The analysis looks at one colour channel at a time. A row of pixels is split once into three
// planes of bytes, so that the estimators run over plain arrays.

#include "pixel32.h"

#include <array>
#include <cstdint>
#include <vector>

namespace velmoran {

inline constexpr int kChannels = 3; // red, green, blue, in this order everywhere

// The value of channel c (0 red, 1 green, 2 blue) of a pixel.
constexpr std::uint8_t ChannelValue(Pixel32 pixel, int channel) noexcept
{
    return static_cast<std::uint8_t>(pixel >> (16 - 8 * channel));
}

// Values whose pair {2k, 2k+1} touches the end of the range: a clipped highlight or shadow. Such
// a pair stays such a pair whatever its lowest bit, so leaving them out does not depend on any
// message, while keeping them would let the flat runs of 0 and 255 a camera clips to pass for
// changed bits.
constexpr bool Clipped(std::uint8_t value) noexcept
{
    return value <= 1 || value >= 254;
}

class RowPlanes {
public:
    explicit RowPlanes(int width)
    {
        for (auto& plane : planes_)
            plane.resize(static_cast<std::size_t>(width));
    }

    void Split(const Pixel32* row)
    {
        const std::size_t width = planes_[0].size();
        for (std::size_t x = 0; x < width; ++x)
            for (int c = 0; c < kChannels; ++c)
                planes_[static_cast<std::size_t>(c)][x] = ChannelValue(row[x], c);
    }

    const std::uint8_t* Channel(int c) const { return planes_[static_cast<std::size_t>(c)].data(); }

private:
    std::array<std::vector<std::uint8_t>, kChannels> planes_;
};

} // namespace velmoran
