#include "png_structure.h"

#include "byte_order.h"
#include "picture_error.h"
#include "picture_limits.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace velmoran {
namespace {

constexpr std::int64_t kSignatureSize = 8;
constexpr std::int64_t kChunkHeaderSize = 8; // length, type
constexpr std::int64_t kChunkOverhead = 12;  // length, type, CRC
constexpr std::uint32_t kIhdrSize = 13;
// Chunks walked between two looks at the wish to stop: well under a millisecond.
constexpr int kChunksPerLook = 1 << 14;

bool HasType(const unsigned char* chunk, const char* type)
{
    return chunk[4] == type[0] && chunk[5] == type[1] && chunk[6] == type[2] && chunk[7] == type[3];
}

// The bytes at a chunk's start, read a small window at a time: tiny chunks share a read, and
// a large one costs one read of a few hundred bytes, not its whole length.
class ChunkStarts {
public:
    explicit ChunkStarts(PictureSource& source) : source_(source) {}

    // The `count` bytes at `offset`, count <= kLongestLook; those past the end of the source
    // read as zero.
    const unsigned char* At(std::int64_t offset, std::size_t count)
    {
        if (offset < start_ || offset + static_cast<std::int64_t>(count) > start_ + static_cast<std::int64_t>(held_)) {
            held_ = source_.ReadAt(offset, {reinterpret_cast<char*>(window_.data()), window_.size()});
            std::memset(window_.data() + held_, 0, window_.size() - held_);
            start_ = offset;
        }
        return window_.data() + (offset - start_);
    }

    static constexpr std::size_t kLongestLook = 16; // a chunk header and the picture's size

private:
    PictureSource& source_;
    std::array<unsigned char, 512> window_{};
    std::int64_t start_ = 0;
    std::size_t held_ = 0;
};

} // namespace

void CheckPngStructure(QByteArrayView content)
{
    WorkProgress unwatched;
    CheckPngStructure(content, unwatched);
}

void CheckPngStructure(QByteArrayView content, WorkProgress& progress)
{
    MemoryPictureSource source(content);
    CheckPngStructure(source, progress);
}

void CheckPngStructure(PictureSource& source, WorkProgress& progress)
{
    ChunkStarts starts(source);
    const std::int64_t size = source.Size();
    if (size < kSignatureSize || std::memcmp(starts.At(0, kSignatureSize), "\x89PNG\r\n\x1A\n", kSignatureSize) != 0)
        throw PictureError("Not a PNG file");

    std::int64_t at = kSignatureSize;
    bool first = true;
    bool imageData = false;
    for (int walked = 1; at < size; ++walked) {
        if (walked % kChunksPerLook == 0)
            progress.ThrowIfCancelled();
        if (size - at < kChunkHeaderSize)
            throw PictureError("Damaged PNG file: it ends inside a chunk header");
        const unsigned char* chunk = starts.At(at, ChunkStarts::kLongestLook);
        const std::uint32_t length = ReadBigEndian32(chunk);
        if (std::int64_t{length} > size - at - kChunkOverhead)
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
        at += kChunkOverhead + std::int64_t{length};
    }
    if (first)
        throw PictureError("Damaged PNG file: it has no header chunk");
    if (!imageData)
        throw PictureError("PNG: the file has no image data");
}

} // namespace velmoran
