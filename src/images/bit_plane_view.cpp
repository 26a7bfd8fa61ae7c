#include "bit_plane_view.h"

#include "picture_bands.h"
#include "pixel32.h"
#include "qimage_bitmap.h"
#include "row_pass.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

namespace velmoran {
namespace {

static_assert(std::endian::native == std::endian::little,
              "a 64-bit load of two pixels holds the left one in its low word");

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

// The palette for two neighbouring pixels at once: entry 8 i + j holds entry j for the left
// pixel (low word) and entry i for the right one, so one lookup serves two pixels.
std::array<std::uint64_t, 64> MakePairPalette(const std::array<Pixel32, 8>& palette)
{
    std::array<std::uint64_t, 64> pairs{};
    for (std::size_t index = 0; index < pairs.size(); ++index)
        pairs[index] = palette[index & 7u] | (std::uint64_t{palette[index >> 3]} << 32);
    return pairs;
}

// Draws the view of the rows of `from` into the same rows of `to`, which may be the same
// pixels, on both cores for a large picture; counts rows into `progress`.
void RenderRows(bool red, bool green, bool blue, bool colour, WorkingBitmap& from, WorkingBitmap& to,
                WorkProgress& progress)
{
    const std::uint32_t redMask = PlaneMask(red, 16);
    const std::uint32_t greenMask = PlaneMask(green, 8);
    const std::uint32_t blueMask = PlaneMask(blue, 0);
    const std::array<Pixel32, 8> palette = MakePalette(colour);
    const std::array<std::uint64_t, 64> pairs = MakePairPalette(palette);
    const std::uint64_t redMasks = redMask * 0x100000001ull;
    const std::uint64_t greenMasks = greenMask * 0x100000001ull;
    const std::uint64_t blueMasks = blueMask * 0x100000001ull;

    PassRows(from, to, progress, [&](const Pixel32* source, Pixel32* row, int width) {
        int x = 0;
        for (; x + 1 < width; x += 2) {
            std::uint64_t two;
            std::memcpy(&two, source + x, sizeof two);
            // red bit 16 -> index bit 1, green bit 8 -> index bit 2, blue bit 0 -> index bit 0;
            // the right pixel's index lands 32 bits higher and moves down next to the left one
            const std::uint64_t t =
                ((two & redMasks) >> 15) | ((two & greenMasks) >> 6) | (two & blueMasks);
            const std::uint64_t shown = pairs[(t & 7u) | ((t >> 29) & 0x38u)];
            std::memcpy(row + x, &shown, sizeof shown);
        }
        if (x < width) {
            const Pixel32 p = source[x];
            row[x] = palette[((p & redMask) >> 15) | ((p & greenMask) >> 6) | (p & blueMask)];
        }
    });
}

} // namespace

void RenderBitPlanes(bool red, bool green, bool blue, bool colour, QImage& image)
{
    WorkProgress unwatched;
    RenderBitPlanes(red, green, blue, colour, image, unwatched);
}

void RenderBitPlanes(bool red, bool green, bool blue, bool colour, QImage& image, WorkProgress& progress)
{
    if (!IsPixel32(image))
        return;
    if (image.format() == QImage::Format_ARGB32)
        image.reinterpretAsFormat(QImage::Format_RGB32);
    QImageBitmap bitmap(image);
    RenderRows(red, green, blue, colour, bitmap, bitmap, progress);
}

QImage BitPlaneView(bool red, bool green, bool blue, bool colour, const QImage& picture, WorkProgress& progress,
                    QImage spare)
{
    if (!IsPixel32(picture))
        return CopyPicture(picture, progress);
    QImage view;
    // What the view takes of the picture besides its pixels is all set again, so nothing of the
    // spare's picture stays; a text the picture lacks could not be taken away.
    if (!spare.isNull() && spare.size() == picture.size() && spare.format() == QImage::Format_RGB32 &&
        spare.isDetached() && spare.textKeys().isEmpty()) {
        view = std::move(spare);
        CopyMetadata(picture, view);
    } else {
        spare = QImage();
        view = BlankLike(picture, QImage::Format_RGB32);
    }
    QImageReadView from(picture);
    QImageBitmap to(view);
    RenderRows(red, green, blue, colour, from, to, progress);
    return view;
}

} // namespace velmoran
