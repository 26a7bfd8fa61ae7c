// PNG files: the chunk layout checks, then libspng's decoding of what passes them. A mutated
// chunk almost always has a wrong checksum, which the decoder refuses before looking further,
// so each input is also tried with its checksums put right.

#include "fuzz_check.h"
#include "picture_error.h"
#include "picture_size_cap.h"
#include "png_decoder.h"
#include "png_structure.h"

#include <QByteArray>
#include <QImage>

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

using namespace velmoran;

std::uint32_t Crc32(const char* bytes, qsizetype size)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t crc = 0xFFFFFFFFU;
    for (qsizetype i = 0; i < size; ++i)
        crc = table[(crc ^ static_cast<std::uint8_t>(bytes[i])) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFU;
}

// The content with the checksum of every whole chunk after the signature recomputed.
QByteArray WithRightChecksums(QByteArray content)
{
    constexpr qsizetype kSignatureBytes = 8;
    qsizetype at = kSignatureBytes;
    while (content.size() - at >= 12) {
        std::uint32_t length = 0;
        for (int i = 0; i < 4; ++i)
            length = length << 8 | static_cast<std::uint8_t>(content[at + i]);
        if (length > static_cast<std::uint64_t>(content.size() - at - 12))
            break;
        const qsizetype checksum_at = at + 8 + static_cast<qsizetype>(length);
        const std::uint32_t crc = Crc32(content.constData() + at + 4, 4 + static_cast<qsizetype>(length));
        for (int i = 0; i < 4; ++i)
            content[checksum_at + i] = static_cast<char>(crc >> (24 - 8 * i));
        at = checksum_at + 4;
    }
    return content;
}

void Read(const QByteArray& content)
{
    try {
        CheckPngStructure(content);
    } catch (const PictureError&) {
        return;
    }
    try {
        const QImage picture = DecodePng(content);
        FuzzCheck(picture.format() == QImage::Format_ARGB32 || picture.format() == QImage::Format_RGB32,
                  "a decoded PNG is in the Pixel32 form");
    } catch (const PictureError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray content = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (!SmallEnoughToFuzz(content))
        return -1;
    Read(content);
    if (const QByteArray repaired = WithRightChecksums(content); repaired != content)
        Read(repaired);
    return 0;
}
