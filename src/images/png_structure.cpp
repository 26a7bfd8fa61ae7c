#include "png_structure.h"

#include "byte_order.h"
#include "picture_error.h"
#include "picture_limits.h"

#include <cstdint>
#include <string>

namespace velmoran {
namespace {

constexpr qsizetype kSignatureSize = 8;
constexpr qsizetype kChunkHeaderSize = 8; // length, type
constexpr qsizetype kChunkOverhead = 12;  // length, type, CRC
constexpr std::uint32_t kIhdrSize = 13;
// Chunks walked between two looks at the wish to stop: well under a millisecond.
constexpr int kChunksPerLook = 1 << 14;

bool HasType(const unsigned char* chunk, const char* type)
{
    return chunk[4] == type[0] && chunk[5] == type[1] && chunk[6] == type[2] && chunk[7] == type[3];
}

} // namespace

void CheckPngStructure(QByteArrayView content)
{
    WorkProgress unwatched;
    CheckPngStructure(content, unwatched);
}

void CheckPngStructure(QByteArrayView content, WorkProgress& progress)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(content.data());
    const qsizetype size = content.size();
    if (size < kSignatureSize || !content.startsWith(QByteArrayView("\x89PNG\r\n\x1A\n", 8)))
        throw PictureError("Not a PNG file");

    qsizetype at = kSignatureSize;
    bool first = true;
    bool imageData = false;
    for (int walked = 1; at < size; ++walked) {
        if (walked % kChunksPerLook == 0)
            progress.ThrowIfCancelled();
        if (size - at < kChunkHeaderSize)
            throw PictureError("Damaged PNG file: it ends inside a chunk header");
        const unsigned char* chunk = bytes + at;
        const std::uint32_t length = ReadBigEndian32(chunk);
        if (std::int64_t{length} > std::int64_t{size - at - kChunkOverhead})
            throw PictureError("Damaged PNG file: a chunk claims " + std::to_string(length) +
                               " bytes, more than the file holds");
        if (first) {
            if (!HasType(chunk, "IHDR") || length != kIhdrSize)
                throw PictureError("Damaged PNG file: it does not start with its header chunk");
            CheckPictureSize(ReadBigEndian32(chunk + 8), ReadBigEndian32(chunk + 12));
            first = false;
        }
        imageData = imageData || HasType(chunk, "IDAT");
        if (HasType(chunk, "IEND"))
            break;
        at += kChunkOverhead + static_cast<qsizetype>(length);
    }
    if (first)
        throw PictureError("Damaged PNG file: it has no header chunk");
    if (!imageData)
        throw PictureError("PNG: the file has no image data");
}

} // namespace velmoran
