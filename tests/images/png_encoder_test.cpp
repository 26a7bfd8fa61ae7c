#include "picture_fixtures.h"
#include "png_encoder.h"
#include "side_by_side.h"

#include <QImage>

#include <algorithm>

#include <gtest/gtest.h>
#include <spng.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace velmoran {
namespace {

using test::RandomPicture;
using test::SamePixels;

// Noise, which no compressor shortens, with flat stretches, which it shortens most: a run may
// reach the end of a band.
QImage NoiseAndFlatRows(int width, int height, bool alpha, std::uint32_t seed)
{
    QImage picture = RandomPicture(width, height, alpha, seed);
    for (int y = 0; y < height; y += 3)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, alpha ? 0x80406080u : 0xFF406080u);
    return picture;
}

// libspng's reading of a PNG file, as Format_ARGB32 or Format_RGB32 like the picture.
QImage DecodedByLibspng(const QByteArray& file, bool alpha)
{
    const std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> ctx(spng_ctx_new(0), spng_ctx_free);
    spng_set_png_buffer(ctx.get(), file.constData(), static_cast<std::size_t>(file.size()));
    spng_ihdr header{};
    if (spng_get_ihdr(ctx.get(), &header) != 0)
        return {};
    std::vector<unsigned char> rgba(std::size_t{header.width} * header.height * 4);
    if (spng_decode_image(ctx.get(), rgba.data(), rgba.size(), SPNG_FMT_RGBA8, 0) != 0)
        return {};
    QImage picture(static_cast<int>(header.width), static_cast<int>(header.height),
                   alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const unsigned char* p = rgba.data() + 4 * (static_cast<std::size_t>(y) * header.width + x);
            picture.setPixel(x, y, qRgba(p[0], p[1], p[2], p[3]));
        }
    return picture;
}

QByteArray Written(const QImage& picture, int rowsPerBand)
{
    test::CollectingSink sink;
    WorkProgress progress;
    WritePng(picture, sink, progress, rowsPerBand);
    return sink.bytes;
}

// Every band boundary a picture can have: every number of rows up to a few bands, for every
// remainder of the band size, on one thread and on two, read back by two readers that share no
// code with the writer (libpng through Qt, and libspng; both check the stream's checksum).
TEST(PngEncoderTest, BandsJoinIntoAFileEveryReaderReadsExactly)
{
    for (const int threads : {1, 2}) {
        const ScopedPictureWorkThreads scoped(threads);
        for (const bool alpha : {false, true})
            for (const int width : {1, 2, 7, 13})
                for (const int rowsPerBand : {1, 3, 4})
                    for (int height = 1; height <= 3 * rowsPerBand + 1; ++height) {
                        const QImage picture = NoiseAndFlatRows(width, height, alpha, static_cast<std::uint32_t>(height));
                        const QByteArray file = Written(picture, rowsPerBand);
                        QImage byQt = QImage::fromData(file, "PNG");
                        byQt = byQt.convertToFormat(picture.format());
                        ASSERT_TRUE(SamePixels(picture, byQt)) << threads << " threads, " << width << "x"
                                                               << height << ", bands of " << rowsPerBand;
                        ASSERT_TRUE(SamePixels(picture, DecodedByLibspng(file, alpha)))
                            << threads << " threads, " << width << "x" << height << ", bands of " << rowsPerBand;
                    }
    }
}

// Bands of noise, which are coded as literals, and flat bands, which go to a compressor that
// finds repeats, join into one stream; the flat ones cost next to nothing.
TEST(PngEncoderTest, BandsOfBothCodingsJoinAndFlatOnesTakeNoRoom)
{
    constexpr int kWidth = 400;
    constexpr int kRowsPerBand = 8;
    for (const int threads : {1, 2}) {
        const ScopedPictureWorkThreads scoped(threads);
        QImage picture = RandomPicture(kWidth, 8 * kRowsPerBand, false, 11);
        for (int y = 0; y < picture.height(); ++y)
            if ((y / kRowsPerBand) % 2 == 1)
                std::fill_n(reinterpret_cast<QRgb*>(picture.scanLine(y)), kWidth, qRgb(40, 90, 200));
        const QByteArray file = Written(picture, kRowsPerBand);
        ASSERT_TRUE(SamePixels(picture, QImage::fromData(file, "PNG").convertToFormat(picture.format()))) << threads;
        ASSERT_TRUE(SamePixels(picture, DecodedByLibspng(file, false))) << threads;
        const qsizetype noiseBytes = qsizetype{3} * kWidth * picture.height() / 2;
        EXPECT_LT(file.size(), noiseBytes + noiseBytes / 20) << threads;
    }
}

// A screenshot of text repeats itself a glyph or a line apart: the file is about as small as
// zlib's level 6 makes it (through Qt's writer, which filters rows the same way).
TEST(PngEncoderTest, TextIsAboutAsSmallAsAtZlibsLevel6)
{
    const QImage picture = test::TextLikePicture(1200, 400, 5);
    const QByteArray ours = EncodePng(picture);
    const QByteArray byQt = test::QtEncoded(picture, "png");
    ASSERT_TRUE(SamePixels(picture, QImage::fromData(ours, "PNG").convertToFormat(picture.format())));
    EXPECT_LT(static_cast<double>(ours.size()), 1.10 * static_cast<double>(byQt.size()))
        << ours.size() << " bytes against " << byQt.size();
}

// The file goes to the sink as it is compressed, a band at a time, never whole at the end.
TEST(PngEncoderTest, TheFileIsWrittenWhileTheRowsAreCompressed)
{
    for (const int threads : {1, 2}) {
        const ScopedPictureWorkThreads scoped(threads);
        const QImage picture = RandomPicture(64, 64, false, 9); // 16 bands of 4 rows, 776 bytes each
        WorkProgress progress;
        test::WatchingSink sink(progress);
        WritePng(picture, sink, progress, 4);
        // Signature, header chunk, then the first band's chunk while most rows wait.
        ASSERT_GT(sink.fractions.size(), 2u);
        EXPECT_LE(sink.fractions[2], 0.5) << threads;
        EXPECT_LT(sink.largest, std::size_t{1000}) << threads;
    }
}

// A sink that fails stops the work on both threads; nothing waits for it forever.
TEST(PngEncoderTest, ASinkThatFailsStopsTheWork)
{
    for (const int threads : {1, 2}) {
        const ScopedPictureWorkThreads scoped(threads);
        test::FailingSink sink(6);
        WorkProgress progress;
        EXPECT_THROW(WritePng(RandomPicture(64, 64, true, 4), sink, progress, 4), test::DiskFull);
        EXPECT_LT(progress.Fraction(), 1.0) << threads;
    }
}

} // namespace
} // namespace velmoran
