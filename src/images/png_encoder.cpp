/*
 * Lays out a PNG file from front to back into a ByteSink: signature, header chunk, image data
 * chunks, end chunk. The compressor hands over the pieces of one zlib stream in order, and each is
 * cut into IDAT chunks and written before the next is taken. The in-memory variants run the same
 * path into a sink that gathers the bytes. An exception from the compressor or the sink leaves
 * what was already written in place, without an end chunk.
 */
#include "png_encoder.h"

#include "byte_order.h"
#include "png_band_compressor.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace velmoran {
namespace {

// IDAT chunks of at most 1 MiB: far below every reader's chunk limit.
constexpr std::size_t kIdatChunkBytes = std::size_t{1} << 20;
constexpr std::uint8_t kColourTypeRgb = 2;
constexpr std::uint8_t kColourTypeRgba = 6;

class PngChunkWriter {
public:
    explicit PngChunkWriter(ByteSink& sink) : sink_(sink) {}

    void Signature() { sink_.Write("\x89PNG\r\n\x1A\n", 8); }

    // The CRC covers the type and the data but not the length, so it starts at header + 4. type
    // must hold four characters, and length must fit in 32 bits.
    void Chunk(const char* type, const std::uint8_t* data, std::size_t length)
    {
        unsigned char header[8];
        WriteBigEndian32(header, static_cast<std::uint32_t>(length));
        std::memcpy(header + 4, type, 4);
        std::uint32_t crc = libdeflate_crc32(0, header + 4, 4);
        if (length > 0) // libdeflate_crc32 restarts on a null buffer
            crc = libdeflate_crc32(crc, data, length);
        unsigned char trailer[4];
        WriteBigEndian32(trailer, crc);
        sink_.Write(header, 8);
        if (length > 0)
            sink_.Write(data, length);
        sink_.Write(trailer, 4);
    }

private:
    ByteSink& sink_;
};

class ByteArraySink final : public ByteSink {
public:
    void Write(const void* data, std::size_t size) override
    {
        bytes_.append(static_cast<const char*>(data), static_cast<qsizetype>(size));
    }
    // Moves the bytes out, so it is called once, after the last write.
    QByteArray Take() { return std::move(bytes_); }

private:
    QByteArray bytes_;
};

std::size_t RowBytes(const QImage& picture, bool alpha)
{
    return static_cast<std::size_t>(picture.width()) * (alpha ? 4 : 3);
}

} // namespace

void WritePng(const QImage& picture, ByteSink& sink, WorkProgress& progress)
{
    const bool alpha = picture.format() == QImage::Format_ARGB32;
    WritePng(picture, sink, progress, RowsPerPngBand(RowBytes(picture, alpha)));
}

void WritePng(const QImage& picture, ByteSink& sink, WorkProgress& progress, int rowsPerBand)
{
    // The format alone decides: an ARGB32 picture whose pixels are all opaque is still written as
    // RGBA.
    const bool alpha = picture.format() == QImage::Format_ARGB32;
    std::uint8_t header[13];
    WriteBigEndian32(header, static_cast<std::uint32_t>(picture.width()));
    WriteBigEndian32(header + 4, static_cast<std::uint32_t>(picture.height()));
    header[8] = 8; // bits per channel
    header[9] = alpha ? kColourTypeRgba : kColourTypeRgb;
    header[10] = 0; // deflate
    header[11] = 0; // adaptive filtering
    header[12] = 0; // not interlaced

    PngChunkWriter writer(sink);
    writer.Signature();
    writer.Chunk("IHDR", header, sizeof header);
    CompressPngRows(picture, alpha, rowsPerBand, progress, [&](const std::vector<std::uint8_t>& piece) {
        // A piece of 2.5 MiB becomes chunks of 1, 1 and 0.5 MiB, and an empty piece none. Readers
        // join the IDAT data again, so the cuts need not match the bands.
        for (std::size_t at = 0; at < piece.size(); at += kIdatChunkBytes)
            writer.Chunk("IDAT", piece.data() + at, std::min(kIdatChunkBytes, piece.size() - at));
    });
    writer.Chunk("IEND", nullptr, 0);
}

QByteArray EncodePng(const QImage& picture)
{
    WorkProgress unwatched;
    return EncodePng(picture, unwatched);
}

QByteArray EncodePng(const QImage& picture, WorkProgress& progress)
{
    ByteArraySink sink;
    WritePng(picture, sink, progress);
    return sink.Take();
}

} // namespace velmoran
