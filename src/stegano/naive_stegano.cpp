#include "naive_stegano.h"

#include "capacity.h"

#include <algorithm>

namespace velmoran {

TNaiveStegano::TNaiveStegano(WorkingBitmap& bitmap) : TStegano(bitmap) {}

std::int32_t TNaiveStegano::Capacity() const
{
    return CapacityFraction(PixelCount(), 3, 9);
}

std::size_t TNaiveStegano::NextPixels(std::span<Pixel32*> pixels)
{
    if (MaxX < 0)
        return 0; // rows without pixels: nothing to walk
    std::size_t given = 0;
    while (given < pixels.size() && Y <= MaxY) {
        Pixel32* const row = Rows[static_cast<std::size_t>(Y)];
        const auto run = static_cast<std::int32_t>(
            std::min<std::size_t>(pixels.size() - given, static_cast<std::size_t>(Width - X)));
        for (std::int32_t i = 0; i < run; ++i)
            pixels[given++] = row + X + i;
        X += run;
        if (X > MaxX) {
            X = 0;
            ++Y;
        }
    }
    return given;
}

} // namespace velmoran
