/*
 * Makes the pictures, encoded bytes and files that the picture tests share, along with helpers
 * that compare pictures and catch loading errors. Pictures come from a seeded generator, so a test
 * can be repeated with the same pixels. They can then be encoded by Qt or libspng, written into
 * the test folder and loaded again, and the outcome is checked pixel by pixel or by its error
 * message.
 */
#include "picture_fixtures.h"

#include "picture_error.h"
#include "picture_files.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>

#include <spng.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace velmoran::test {

// The C++ standard fixes the output of mt19937, so a seed gives the same picture on every
// platform.
QImage RandomPicture(int width, int height, bool alpha, std::uint32_t seed)
{
    std::mt19937 random(seed);
    QImage picture(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(picture.scanLine(y));
        // One number is drawn per pixel in both forms, so the same size and seed give the same
        // colours with or without alpha: 0x12345678 stays as it is or becomes 0xFF345678.
        for (int x = 0; x < width; ++x)
            row[x] = alpha ? random() : (random() | 0xFF000000u);
    }
    return picture;
}

QImage TextLikePicture(int width, int height, std::uint32_t seed)
{
    constexpr int kGlyphWidth = 8;
    constexpr int kGlyphHeight = 12;
    constexpr int kLineHeight = 16;
    std::mt19937 random(seed);
    std::vector<std::vector<QRgb>> glyphs(40);
    for (auto& glyph : glyphs)
        for (int i = 0; i < kGlyphWidth * kGlyphHeight; ++i)
            glyph.push_back(random() % 3 == 0 ? qRgb(32, 32, 32) : qRgb(255, 255, 255));
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // A line is 12 rows of glyph and 4 blank rows. Only whole glyphs are drawn: at width 20 they
    // start at columns 4 and 12, and a picture too small for one stays white.
    for (int top = 4; top + kGlyphHeight <= height; top += kLineHeight)
        for (int left = 4; left + kGlyphWidth <= width; left += kGlyphWidth) {
            // A space uses up one random number and a glyph two, so changing the order of the
            // draws changes every picture made from a given seed.
            if (random() % 6 == 0)
                continue; // a space between words
            const std::vector<QRgb>& glyph = glyphs[random() % glyphs.size()];
            for (int y = 0; y < kGlyphHeight; ++y)
                for (int x = 0; x < kGlyphWidth; ++x)
                    picture.setPixel(left + x, top + y, glyph[static_cast<std::size_t>(y * kGlyphWidth + x)]);
        }
    return picture;
}

QByteArray QtEncoded(const QImage& picture, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(picture);
    return bytes;
}

QByteArray InterlacedPng(const QImage& picture)
{
    std::vector<unsigned char> rgba;
    rgba.reserve(static_cast<std::size_t>(picture.width()) * static_cast<std::size_t>(picture.height()) * 4);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // Taken apart by channel because PNG wants the bytes as R, G, B, A, while a QRgb is
            // one number whose byte order in memory depends on the machine.
            const QRgb p = picture.pixel(x, y);
            rgba.insert(rgba.end(), {static_cast<unsigned char>(qRed(p)), static_cast<unsigned char>(qGreen(p)),
                                     static_cast<unsigned char>(qBlue(p)), static_cast<unsigned char>(qAlpha(p))});
        }
    const std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> ctx(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
    spng_ihdr header{static_cast<std::uint32_t>(picture.width()), static_cast<std::uint32_t>(picture.height()), 8,
                     SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 0, 0, SPNG_INTERLACE_ADAM7};
    EXPECT_EQ(spng_set_ihdr(ctx.get(), &header), 0);
    // Must be set before encoding, or there is no internal buffer to fetch afterwards.
    EXPECT_EQ(spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1), 0);
    EXPECT_EQ(spng_encode_image(ctx.get(), rgba.data(), rgba.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE), 0);
    std::size_t length = 0;
    int error = 0;
    void* png = spng_get_png_buffer(ctx.get(), &length, &error);
    EXPECT_EQ(error, 0);
    // libspng hands the buffer over to the caller, so the bytes are copied into the QByteArray
    // before it is freed.
    const QByteArray content(static_cast<const char*>(png), static_cast<qsizetype>(length));
    std::free(png);
    // Offset 28 is 8 bytes of signature, 4 of length, 4 of chunk type and 12 of header fields
    // before the interlace method. Content too short for it counts as 0 and fails.
    EXPECT_EQ(content.size() > 28 ? content[28] : 0, 1); // the interlace method byte of the header chunk
    return content;
}

std::string ErrorOf(const QString& path)
{
    try {
        LoadPicture(path);
    } catch (const PictureError& error) {
        return error.what();
    }
    return "(opened)";
}

::testing::AssertionResult SamePixels(const QImage& expected, const QImage& actual)
{
    // Checked first, so that pixel() below stays inside both pictures. The form is not compared:
    // an RGB32 and an ARGB32 picture with equal pixel values count as the same.
    if (expected.size() != actual.size())
        return ::testing::AssertionFailure() << "size differs";
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (expected.pixel(x, y) != actual.pixel(x, y))
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << std::hex << actual.pixel(x, y)
                       << ", expected " << expected.pixel(x, y);
    return ::testing::AssertionSuccess();
}

QString PictureFolder::Write(const QString& name, const QByteArray& content) const
{
    // Opening for writing empties an existing file, so tests can reuse a name. The file is closed
    // when this function returns, which puts all its content in place before the caller loads it.
    QFile file(Path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return file.fileName();
}

} // namespace velmoran::test
