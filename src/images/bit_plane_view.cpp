#include "bit_plane_view.h"

#include "pixel32.h"
#include "qimage_bitmap.h"

#include <array>
#include <cstdint>

namespace velmoran {
namespace {

constexpr Pixel32 kOpaque = 0xFF000000u;

// Entry index = 2 r + 4 g + b, so bit 0 of the index is blue, bit 1 red and bit 2 green.
std::array<Pixel32, 8> MakePalette(bool colour)
{
    std::array<Pixel32, 8> palette{};
    for (std::uint32_t index = 0; index < palette.size(); ++index) {
        if (colour) {
            const std::uint32_t red = (index & 2u) ? 0xFFu : 0u;
            const std::uint32_t green = (index & 4u) ? 0xFFu : 0u;
            const std::uint32_t blue = (index & 1u) ? 0xFFu : 0u;
            palette[index] = kOpaque | (red << 16) | (green << 8) | blue;
        } else {
            palette[index] = kOpaque | (32u * index * 0x010101u);
        }
    }
    return palette;
}

} // namespace

void RenderBitPlanes(bool red, bool green, bool blue, bool colour, QImage& image)
{
    if (!IsPixel32(image))
        return;
    if (image.format() == QImage::Format_ARGB32)
        image.reinterpretAsFormat(QImage::Format_RGB32);

    const std::uint32_t redMask = PlaneMask(red, 16);
    const std::uint32_t greenMask = PlaneMask(green, 8);
    const std::uint32_t blueMask = PlaneMask(blue, 0);
    const std::array<Pixel32, 8> palette = MakePalette(colour);

    QImageBitmap bitmap(image);
    const int width = bitmap.Width();
    for (int y = 0; y < bitmap.Height(); ++y) {
        Pixel32* row = bitmap.RowStart(y);
        for (int x = 0; x < width; ++x) {
            const Pixel32 p = row[x];
            // red bit 16 -> index bit 1, green bit 8 -> index bit 2, blue bit 0 -> index bit 0
            const std::uint32_t index = ((p & redMask) >> 15) | ((p & greenMask) >> 6) | (p & blueMask);
            row[x] = palette[index];
        }
    }
}

} // namespace velmoran
