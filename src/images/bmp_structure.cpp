/*
 * Checks a BMP file's headers against its length and reports the picture's size without decoding
 * any pixels. CheckBmpStructure reads the first 54 bytes and works outwards: the signature, the
 * extent of the header, the picture's size, and last the space its pixel data needs. Later tests
 * rely on earlier ones, so their order matters.
 */
#include "bmp_structure.h"

#include "byte_order.h"
#include "picture_error.h"
#include "picture_limits.h"

#include <array>
#include <cstdint>
#include <cstdlib>

namespace velmoran {
namespace {

constexpr std::int64_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12; // the OS/2 header with 16-bit sizes
constexpr std::uint32_t kInfoHeaderSize = 40;

enum Compression : std::uint32_t {
    kRgb = 0,
    kRle8 = 1,
    kRle4 = 2,
    kBitFields = 3,
    kAlphaBitFields = 6,
};

struct BmpHeader {
    std::int64_t width = 0;
    std::int64_t height = 0; // negative for rows stored top-down
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t compression = kRgb;
    std::uint32_t imageSize = 0; // bytes of pixel data; may be 0 when uncompressed
};

// The 12-byte header has unsigned 16-bit sizes and no compression field, so compression keeps its
// default kRgb; a header of any other size is read by the 40-byte layout.
BmpHeader ReadHeader(const unsigned char* info, std::uint32_t infoSize)
{
    BmpHeader header;
    if (infoSize == kCoreHeaderSize) {
        header.width = ReadLittleEndian16(info + 4);
        header.height = ReadLittleEndian16(info + 6);
        header.bitsPerPixel = ReadLittleEndian16(info + 10);
        return header;
    }
    header.width = static_cast<std::int32_t>(ReadLittleEndian32(info + 4));
    header.height = static_cast<std::int32_t>(ReadLittleEndian32(info + 8));
    header.bitsPerPixel = ReadLittleEndian16(info + 14);
    header.compression = ReadLittleEndian32(info + 16);
    header.imageSize = ReadLittleEndian32(info + 20);
    return header;
}

[[noreturn]] void ThrowDamaged(const char* why)
{
    throw PictureError(std::string("Damaged BMP file: ") + why);
}

} // namespace

BmpFacts CheckBmpStructure(PictureSource& source)
{
    // The file header and as much of the information header as is read; what the file does not
    // hold reads as zero, and the sizes below refuse it.
    std::array<unsigned char, kFileHeaderSize + std::int64_t{kInfoHeaderSize}> head{};
    (void)source.ReadAt(0, {reinterpret_cast<char*>(head.data()), head.size()});
    const unsigned char* bytes = head.data();
    const std::int64_t size = source.Size();
    // 18 bytes hold the file header and the length of the header after it, so infoSize below comes
    // from the file and not from the zero fill.
    if (size < kFileHeaderSize + 4 || bytes[0] != 'B' || bytes[1] != 'M')
        throw PictureError("Not a BMP file");

    const std::uint32_t pixelOffset = ReadLittleEndian32(bytes + 10);
    const std::uint32_t infoSize = ReadLittleEndian32(bytes + kFileHeaderSize);
    if (infoSize != kCoreHeaderSize && infoSize < kInfoHeaderSize)
        ThrowDamaged("unknown header");
    if (kFileHeaderSize + std::int64_t{infoSize} > size)
        ThrowDamaged("its header is cut off");
    // Keeps available, computed below, from going negative.
    if (pixelOffset < kFileHeaderSize + std::int64_t{infoSize} || pixelOffset > size)
        ThrowDamaged("its pixel data lies outside the file");

    const BmpHeader header = ReadHeader(bytes + kFileHeaderSize, infoSize);
    // The height was widened to 64 bits, so even -2147483648 has a magnitude that fits.
    const std::int64_t rows = std::llabs(header.height);
    CheckPictureSize(header.width, rows);

    const BmpFacts facts{QSize(static_cast<int>(header.width), static_cast<int>(rows)),
                         header.compression == kRle8 || header.compression == kRle4};
    const std::int64_t available = size - pixelOffset;
    switch (header.compression) {
    case kRgb:
    case kBitFields:
    case kAlphaBitFields: {
        // Rows are padded to whole 32-bit words: width 5 at 24 bits gives (120 + 31) / 32 * 4 = 16
        // bytes.
        const std::int64_t rowBytes = (header.width * header.bitsPerPixel + 31) / 32 * 4;
        if (rowBytes * rows > available)
            ThrowDamaged("the file ends before its last row of pixels");
        return facts;
    }
    // The length of run-length data does not follow from width and height, so the header must
    // state it: 0 is refused here, while the uncompressed forms ignore the field.
    case kRle8:
    case kRle4:
        if (header.imageSize == 0 || header.imageSize > available)
            ThrowDamaged("the file ends before its compressed pixel data");
        return facts;
    default:
        return facts; // a compression Qt's reader refuses with its own error
    }
}

} // namespace velmoran
