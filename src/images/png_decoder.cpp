#include "png_decoder.h"

#include "picture_error.h"
#include "picture_limits.h"
#include "picture_memory.h"
#include "png_error_text.h"
#include "source_reader.h"

#include <spng.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <utility>

namespace velmoran {
namespace {

static_assert(std::endian::native == std::endian::little,
              "Pixel32 words are read from RGBA bytes as little-endian words");

struct ContextFree {
    void operator()(spng_ctx* context) const noexcept { spng_ctx_free(context); }
};
using Context = std::unique_ptr<spng_ctx, ContextFree>;

void Check(int status)
{
    if (status != 0)
        throw PictureError(PngErrorText(status));
}

// libspng reads through a C callback, which must not throw: what the reader throws waits here
// until libspng has given up, and is thrown in place of libspng's own error.
struct Stream {
    SourceReader reader;
    std::exception_ptr failure;
};

int ReadStream(spng_ctx*, void* user, void* destination, std::size_t length)
{
    auto& stream = *static_cast<Stream*>(user);
    try {
        const std::size_t got = stream.reader.Read({static_cast<char*>(destination), length});
        return got == length ? 0 : SPNG_IO_EOF;
    } catch (...) {
        stream.failure = std::current_exception();
        return SPNG_IO_ERROR;
    }
}

bool HasAlpha(spng_ctx* context, const spng_ihdr& header)
{
    if (header.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA ||
        header.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA)
        return true;
    // Asking for the transparency chunk reads every chunk before the image data, so this is
    // where a damaged header chunk or an oversized text shows; only "not there" means opaque.
    spng_trns transparency{};
    const int status = spng_get_trns(context, &transparency);
    if (status == SPNG_ECHUNKAVAIL)
        return false;
    Check(status);
    return true;
}

// Rows decoded between two looks at the progress: a few hundred thousand pixels.
constexpr int kRowsPerStep = 64;
// Pixels of interlaced passes decoded between two looks at the progress.
constexpr std::uint64_t kPixelsPerStep = std::uint64_t{1} << 18;

// libspng gives R, G, B, A bytes; a Pixel32 word holds B, G, R, A in memory.
void RgbaToPixel32(uchar* row, int width) noexcept
{
    for (int x = 0; x < width; ++x) {
        std::uint32_t p;
        std::memcpy(&p, row + 4 * x, 4);
        p = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
        std::memcpy(row + 4 * x, &p, 4);
    }
}

// The columns of each of the seven Adam7 passes: the first one and the distance between two.
constexpr std::array<int, 7> kPassFirstColumn{0, 4, 0, 2, 0, 1, 0};
constexpr std::array<int, 7> kPassColumnStep{8, 8, 4, 4, 2, 2, 1};

// Pixels in one row of an Adam7 pass of a picture `width` pixels wide.
std::uint64_t PassRowPixels(int pass, int width) noexcept
{
    const int first = kPassFirstColumn[static_cast<std::size_t>(pass)];
    const int step = kPassColumnStep[static_cast<std::size_t>(pass)];
    return width > first ? static_cast<std::uint64_t>((width - first + step - 1) / step) : 0;
}

// The rows of an interlaced file arrive in seven passes, each spread over the whole picture,
// so the pixels are converted once all have arrived. Both halves count pixels: every pass
// together holds each pixel once.
QImage DecodeInterlaced(spng_ctx* ctx, QImage image, WorkProgress& progress)
{
    const int width = image.width();
    const int height = image.height();
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    const auto pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    progress.AddTotal(2 * pixels);
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();

    Check(spng_decode_image(ctx, nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE));
    std::uint64_t uncounted = 0;
    for (int status = 0; status != SPNG_EOI;) {
        // Depending on where the last pass ends, the end shows either with its last row or
        // when the next row is asked for.
        spng_row_info row{};
        const int next = spng_get_row_info(ctx, &row);
        if (next == SPNG_EOI)
            break;
        Check(next);
        status = spng_decode_row(ctx, bits + static_cast<qsizetype>(row.row_num) * stride, rowBytes);
        if (status != 0 && status != SPNG_EOI)
            Check(status);
        uncounted += PassRowPixels(row.pass, width);
        if (uncounted >= kPixelsPerStep) {
            progress.Advance(uncounted);
            uncounted = 0;
        }
    }
    progress.Advance(uncounted);

    for (int y = 0; y < height; ++y) {
        RgbaToPixel32(bits + y * stride, width);
        if ((y + 1) % kRowsPerStep == 0 || y + 1 == height)
            progress.Advance(static_cast<std::uint64_t>(y % kRowsPerStep + 1) * static_cast<std::uint64_t>(width));
    }
    return image;
}

QImage NewPicture(int width, int height, QImage::Format format, PictureMemory* memory)
{
    QImage image = memory != nullptr ? memory->Picture(width, height, format) : QImage(width, height, format);
    if (image.isNull())
        throw PictureError("Not enough memory for a picture of " + std::to_string(width) + " x " +
                           std::to_string(height) + " pixels");
    return image;
}

QImage DecodeStream(spng_ctx* ctx, WorkProgress& progress, PictureMemory* memory, const PictureSizeListener& toldSize)
{
    // One bound for a single extra chunk and for all of them together: libspng refuses a chunk
    // limit above its cache limit, and the image data counts against neither.
    Check(spng_set_chunk_limits(ctx, kMaxPngExtraChunkBytes, kMaxPngExtraChunkBytes));

    spng_ihdr header{};
    Check(spng_get_ihdr(ctx, &header));
    const int width = static_cast<int>(header.width);
    const int height = static_cast<int>(header.height);
    const QImage::Format format =
        HasAlpha(ctx, header) ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    QImage image = NewPicture(width, height, format, memory);
    if (toldSize)
        toldSize(width, height);
    if (header.interlace_method != SPNG_INTERLACE_NONE)
        return DecodeInterlaced(ctx, std::move(image), progress);

    uchar* bits = image.bits();
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    const qsizetype stride = image.bytesPerLine();
    // Row by row, so each row is converted while it is still in the cache.
    progress.AddTotal(static_cast<std::uint64_t>(height));
    Check(spng_decode_image(ctx, nullptr, 0, SPNG_FMT_RGBA8,
                            SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE));
    for (int y = 0; y < height; ++y) {
        uchar* row = bits + y * stride;
        const int status = spng_decode_row(ctx, row, rowBytes);
        if (status != 0 && !(status == SPNG_EOI && y == height - 1))
            Check(status);
        RgbaToPixel32(row, width);
        if ((y + 1) % kRowsPerStep == 0 || y + 1 == height)
            progress.Advance(static_cast<std::uint64_t>(y % kRowsPerStep + 1));
    }
    return image;
}

} // namespace

QImage DecodePng(QByteArrayView content)
{
    WorkProgress unwatched;
    return DecodePng(content, unwatched);
}

QImage DecodePng(QByteArrayView content, WorkProgress& progress)
{
    MemoryPictureSource source(content);
    WorkProgress reading(progress, 0);
    return DecodePng(source, reading, progress);
}

QImage DecodePng(PictureSource& source, WorkProgress& reading, WorkProgress& progress, PictureMemory* memory,
                 const PictureSizeListener& toldSize)
{
    Context context(spng_ctx_new(0));
    if (!context)
        throw PictureError("PNG: out of memory");
    spng_ctx* ctx = context.get();
    Stream stream{SourceReader(source, reading), nullptr};
    Check(spng_set_png_stream(ctx, ReadStream, &stream));
    try {
        return DecodeStream(ctx, progress, memory, toldSize);
    } catch (const PictureError&) {
        if (stream.failure)
            std::rethrow_exception(stream.failure);
        throw;
    }
}

} // namespace velmoran
