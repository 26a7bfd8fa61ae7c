/*
 * Builds a BMP file in memory one piece at a time and hands each piece to the sink. WriteBmp picks
 * a layout from the picture's format, and the header, the row size and the file size follow from
 * it. The header states the file size, so that is computed and checked before the first byte goes
 * out. The rows then follow in bands that reuse one buffer.
 */
#include "bmp_encoder.h"

#include "byte_order.h"
#include "picture_error.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace velmoran {
namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kV5HeaderSize = 124;
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kSrgbColourSpace = 0x73524742; // 'sRGB'
constexpr std::uint32_t kIntentImages = 4;             // LCS_GM_IMAGES
// Rows handed to the sink at once, between two looks at the progress.
constexpr int kRowsPerBand = 64;

// rowBytes is the stored length of a row, padding included, so it is a multiple of 4 in both
// layouts.
struct Layout {
    std::uint32_t headerSize;
    std::uint16_t bitsPerPixel;
    std::uint64_t rowBytes;
};

// Leaves the fields it does not set as they are, so out must arrive zeroed and hold 14 bytes plus
// layout.headerSize. The header size also tells whether the alpha fields are written.
void WriteHeaders(unsigned char* out, const QImage& picture, const Layout& layout,
                  std::uint32_t fileSize)
{
    const std::uint32_t pixelOffset = kFileHeaderSize + layout.headerSize;
    out[0] = 'B';
    out[1] = 'M';
    WriteLittleEndian32(out + 2, fileSize);
    WriteLittleEndian32(out + 10, pixelOffset);

    unsigned char* info = out + kFileHeaderSize;
    const bool alpha = layout.headerSize == kV5HeaderSize;
    WriteLittleEndian32(info, layout.headerSize);
    WriteLittleEndian32(info + 4, static_cast<std::uint32_t>(picture.width()));
    WriteLittleEndian32(info + 8, static_cast<std::uint32_t>(picture.height())); // bottom-up
    WriteLittleEndian16(info + 12, 1);                                            // planes
    WriteLittleEndian16(info + 14, layout.bitsPerPixel);
    WriteLittleEndian32(info + 16, alpha ? kBitFields : kRgb);
    WriteLittleEndian32(info + 20, fileSize - pixelOffset);
    WriteLittleEndian32(info + 24, static_cast<std::uint32_t>(picture.dotsPerMeterX()));
    WriteLittleEndian32(info + 28, static_cast<std::uint32_t>(picture.dotsPerMeterY()));
    if (!alpha)
        return;
    WriteLittleEndian32(info + 40, 0x00FF0000u); // red mask
    WriteLittleEndian32(info + 44, 0x0000FF00u); // green mask
    WriteLittleEndian32(info + 48, 0x000000FFu); // blue mask
    WriteLittleEndian32(info + 52, 0xFF000000u); // alpha mask
    WriteLittleEndian32(info + 56, kSrgbColourSpace);
    WriteLittleEndian32(info + 108, kIntentImages);
}

// Fills width * 4 bytes with alpha and width * 3 without, and leaves any padding after them
// untouched.
void WriteRow(unsigned char* out, const uchar* row, int width, bool alpha)
{
    if (alpha) {
        // A Pixel32 word in memory is B, G, R, A: the 32-bit BMP pixel as the masks describe it.
        std::memcpy(out, row, static_cast<std::size_t>(width) * 4);
        return;
    }
    for (int x = 0; x < width; ++x) {
        out[3 * x] = row[4 * x];
        out[3 * x + 1] = row[4 * x + 1];
        out[3 * x + 2] = row[4 * x + 2];
    }
}

} // namespace

void WriteBmp(const QImage& picture, ByteSink& sink, WorkProgress& progress)
{
    const bool alpha = picture.format() == QImage::Format_ARGB32;
    // Without alpha a row is rounded up to a multiple of 4: at width 5 its 15 bytes become (15 +
    // 3) / 4 * 4 = 16.
    const Layout layout = alpha ? Layout{kV5HeaderSize, 32, std::uint64_t(picture.width()) * 4}
                                : Layout{kInfoHeaderSize, 24,
                                         (std::uint64_t(picture.width()) * 3 + 3) / 4 * 4};
    const std::uint64_t size = kFileHeaderSize + layout.headerSize +
                               layout.rowBytes * static_cast<std::uint64_t>(picture.height());
    // The size fields of the header hold 32 bits; past this check the cast below loses nothing.
    if (size > UINT32_MAX)
        throw PictureError("Picture too large for a BMP file");

    std::array<unsigned char, kFileHeaderSize + kV5HeaderSize> headers{};
    WriteHeaders(headers.data(), picture, layout, static_cast<std::uint32_t>(size));
    sink.Write(headers.data(), kFileHeaderSize + layout.headerSize);

    const int height = picture.height();
    progress.AddTotal(static_cast<std::uint64_t>(height));
    // Zeroed once: the padding at the end of each row stays zero.
    std::vector<unsigned char> band(layout.rowBytes * static_cast<std::uint64_t>(std::min(height, kRowsPerBand)));
    for (int written = 0; written < height;) {
        const int rows = std::min(kRowsPerBand, height - written);
        // Rows are taken from the bottom up: at height 100 the first band holds rows 99 down to
        // 36, and the second, with written at 64 and 36 rows left, starts at 100 - 1 - 64 = 35 and
        // ends at 0.
        for (int i = 0; i < rows; ++i)
            WriteRow(band.data() + layout.rowBytes * static_cast<std::uint64_t>(i),
                     picture.constScanLine(height - 1 - written - i), picture.width(), alpha);
        sink.Write(band.data(), layout.rowBytes * static_cast<std::uint64_t>(rows));
        written += rows;
        progress.Advance(static_cast<std::uint64_t>(rows));
    }
}

} // namespace velmoran
