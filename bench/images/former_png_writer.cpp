// The program's PNG writer as it was before it compressed bands on both cores, kept unchanged
// as the reference the new one is measured against: rows filtered on both cores, the whole
// picture compressed by one libdeflate call at its fastest level into memory, then written.

#include "former_png_writer.h"

#include "atomic_file_write.h"
#include "byte_order.h"
#include "file_path.h"
#include "png_row_filter.h"
#include "side_by_side.h"
#include "work_progress.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

namespace velmoran::bench {
namespace {

// libdeflate's fastest level: after the per-row filter choice, a 24-megapixel photo compresses
// in well under a second to a file about 8 % larger than zlib's level 6 gives, which takes
// several seconds; libdeflate's level 2 costs twice the time to gain 5 %.
constexpr int kCompressionLevel = 1;
// IDAT chunks of at most 1 MiB: far below every reader's chunk limit.
constexpr std::size_t kIdatChunkBytes = std::size_t{1} << 20;
constexpr std::uint8_t kColourTypeRgb = 2;
constexpr std::uint8_t kColourTypeRgba = 6;

struct CompressorFree {
    void operator()(libdeflate_compressor* compressor) const noexcept
    {
        libdeflate_free_compressor(compressor);
    }
};

// Red, green, blue (and alpha) bytes of one row of Pixel32 words.
void ToPngBytes(const uchar* row, int width, bool alpha, std::uint8_t* out)
{
    for (int x = 0; x < width; ++x) {
        const uchar* p = row + 4 * x; // B, G, R, A
        *out++ = p[2];
        *out++ = p[1];
        *out++ = p[0];
        if (alpha)
            *out++ = p[3];
    }
}

// Rows filtered between two looks at the progress.
constexpr int kRowsPerStep = 64;

// A row's filter depends only on its own bytes and the row above, so bands of rows are
// filtered independently: each starts from the bytes of the row above its first.
void FilterBand(const QImage& picture, bool alpha, int first, int end, std::uint8_t* filtered,
                WorkProgress& progress)
{
    const std::size_t bpp = alpha ? 4 : 3;
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width()) * bpp;
    std::vector<std::uint8_t> rows(2 * rowBytes, 0);
    std::vector<std::uint8_t> scratch(FilterScratchBytes(rowBytes));
    std::uint8_t* previous = rows.data();
    std::uint8_t* current = rows.data() + rowBytes;
    if (first > 0)
        ToPngBytes(picture.constScanLine(first - 1), picture.width(), alpha, previous);
    for (int y = first; y < end; ++y) {
        ToPngBytes(picture.constScanLine(y), picture.width(), alpha, current);
        FilterRow(current, previous, rowBytes, bpp,
                  filtered + (rowBytes + 1) * static_cast<std::size_t>(y), scratch.data());
        std::swap(previous, current);
        if ((y - first + 1) % kRowsPerStep == 0 || y + 1 == end)
            progress.Advance(static_cast<std::uint64_t>((y - first) % kRowsPerStep + 1));
    }
}

std::vector<std::uint8_t> FilteredRows(const QImage& picture, bool alpha, WorkProgress& progress)
{
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width()) * (alpha ? 4 : 3);
    std::vector<std::uint8_t> filtered((rowBytes + 1) * static_cast<std::size_t>(picture.height()));
    progress.AddTotal(static_cast<std::uint64_t>(picture.height()));
    ForEachRowBand(picture.height(), static_cast<long long>(picture.width()) * picture.height(),
                   [&](int first, int end) { FilterBand(picture, alpha, first, end, filtered.data(), progress); });
    return filtered;
}

class PngWriter {
public:
    void Signature() { Append("\x89PNG\r\n\x1A\n", 8); }

    void Chunk(const char* type, const std::uint8_t* data, std::size_t length)
    {
        unsigned char header[8];
        WriteBigEndian32(header, static_cast<std::uint32_t>(length));
        std::memcpy(header + 4, type, 4);
        Append(header, 8);
        Append(data, length);
        std::uint32_t crc = libdeflate_crc32(0, header + 4, 4);
        if (length > 0) // libdeflate_crc32 restarts on a null buffer
            crc = libdeflate_crc32(crc, data, length);
        unsigned char trailer[4];
        WriteBigEndian32(trailer, crc);
        Append(trailer, 4);
    }

    QByteArray Take() { return std::move(file_); }

    void Reserve(std::size_t bytes) { file_.reserve(static_cast<qsizetype>(bytes)); }

private:
    void Append(const void* data, std::size_t length)
    {
        file_.append(static_cast<const char*>(data), static_cast<qsizetype>(length));
    }

    QByteArray file_;
};

} // namespace

QByteArray FormerPngFile(const QImage& picture)
{
    WorkProgress unwatched;
    const bool alpha = picture.format() == QImage::Format_ARGB32;
    const std::vector<std::uint8_t> filtered = FilteredRows(picture, alpha, unwatched);
    const std::unique_ptr<libdeflate_compressor, CompressorFree> compressor(
        libdeflate_alloc_compressor(kCompressionLevel));
    if (!compressor)
        throw std::bad_alloc();
    std::vector<std::uint8_t> compressed(
        libdeflate_zlib_compress_bound(compressor.get(), filtered.size()));
    const std::size_t compressedSize =
        libdeflate_zlib_compress(compressor.get(), filtered.data(), filtered.size(),
                                 compressed.data(), compressed.size());
    if (compressedSize == 0)
        throw std::runtime_error("cannot compress the picture");

    std::uint8_t header[13];
    WriteBigEndian32(header, static_cast<std::uint32_t>(picture.width()));
    WriteBigEndian32(header + 4, static_cast<std::uint32_t>(picture.height()));
    header[8] = 8; // bits per channel
    header[9] = alpha ? kColourTypeRgba : kColourTypeRgb;
    header[10] = 0; // deflate
    header[11] = 0; // adaptive filtering
    header[12] = 0; // not interlaced

    PngWriter writer;
    writer.Reserve(compressedSize + compressedSize / kIdatChunkBytes * 12 + 64);
    writer.Signature();
    writer.Chunk("IHDR", header, sizeof header);
    for (std::size_t at = 0; at < compressedSize; at += kIdatChunkBytes)
        writer.Chunk("IDAT", compressed.data() + at,
                     std::min(kIdatChunkBytes, compressedSize - at));
    writer.Chunk("IEND", nullptr, 0);
    return writer.Take();
}

void SaveWithFormerWriter(const QImage& picture, const QString& path)
{
    const QByteArray file = FormerPngFile(picture);
    if (WriteFileAtomically(LocalPath(path), file, FileAccess::Default))
        throw std::runtime_error("cannot save the picture");
}

} // namespace velmoran::bench
