#include "bmp_encoder.h"
#include "picture_fixtures.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace velmoran {
namespace {

using test::CollectingSink;
using test::RandomPicture;

QByteArray Written(const QImage& picture)
{
    CollectingSink sink;
    WorkProgress progress;
    WriteBmp(picture, sink, progress);
    return sink.bytes;
}

// Three opaque pixels a row, so that each row of nine bytes is padded to twelve.
QImage OpaqueThreeByTwo()
{
    QImage picture(3, 2, QImage::Format_RGB32);
    const QRgb pixels[2][3] = {{qRgb(0x10, 0x20, 0x30), qRgb(0x40, 0x50, 0x60), qRgb(0x70, 0x80, 0x90)},
                               {qRgb(0xA0, 0xB0, 0xC0), qRgb(0xD0, 0xE0, 0xF0), qRgb(0x01, 0x02, 0x03)}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            picture.setPixel(x, y, pixels[y][x]);
    picture.setDotsPerMeterX(2835);
    picture.setDotsPerMeterY(2835);
    return picture;
}

QImage TranslucentOneByTwo()
{
    QImage picture(1, 2, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(0x11, 0x22, 0x33, 0x80));
    picture.setPixel(0, 1, qRgba(0x44, 0x55, 0x66, 0x00));
    picture.setDotsPerMeterX(2835);
    picture.setDotsPerMeterY(3780);
    return picture;
}

struct KnownFile {
    const char* name;
    QImage (*picture)();
    const char* hex; // the whole file, field by field as the format lays it out
};

class BmpKnownFileTest : public ::testing::TestWithParam<KnownFile> {};

TEST_P(BmpKnownFileTest, WritesTheFileFieldByField)
{
    EXPECT_EQ(Written(GetParam().picture()).toHex(' ').toStdString(),
              QByteArray::fromHex(GetParam().hex).toHex(' ').toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, BmpKnownFileTest,
    ::testing::Values(
        KnownFile{"Opaque", OpaqueThreeByTwo,
                  "424d 4e000000 00000000 36000000"                  // "BM", file size, reserved, pixel offset
                  "28000000 03000000 02000000 0100 1800 00000000"    // header size, width, height, planes, 24 bits, BI_RGB
                  "18000000 130b0000 130b0000 00000000 00000000"     // pixel bytes, resolution, colours
                  "c0b0a0 f0e0d0 030201 000000"                      // bottom row first, blue green red, padding
                  "302010 605040 908070 000000"},
        KnownFile{"Translucent", TranslucentOneByTwo,
                  "424d 92000000 00000000 8a000000"                  // "BM", file size, reserved, pixel offset
                  "7c000000 01000000 02000000 0100 2000 03000000"    // V5 header, width, height, planes, 32 bits, BI_BITFIELDS
                  "08000000 130b0000 c40e0000 00000000 00000000"     // pixel bytes, resolution, colours
                  "0000ff00 00ff0000 ff000000 000000ff 42475273"     // red, green, blue, alpha masks, 'sRGB'
                  "000000000000000000000000000000000000000000000000" // endpoints
                  "000000000000000000000000"
                  "000000000000000000000000"                         // gamma
                  "04000000 00000000 00000000 00000000"              // LCS_GM_IMAGES, no profile
                  "66554400 33221180"}),                             // bottom row first, blue green red alpha
    [](const ::testing::TestParamInfo<KnownFile>& info) { return std::string(info.param.name); });

// Qt writes an opaque picture the same way, byte for byte; rows of every padding, over several
// bands.
TEST(BmpEncoderTest, OpaquePictureAsQtWritesIt)
{
    for (const int width : {1, 2, 3, 4, 61})
        EXPECT_EQ(Written(RandomPicture(width, 150, false, 5)), test::QtEncoded(RandomPicture(width, 150, false, 5), "bmp"))
            << width;
}

// The file goes to the sink as it is made, a band at a time, never whole at the end.
TEST(BmpEncoderTest, TheFileIsWrittenWhileTheRowsAreMade)
{
    for (const bool alpha : {false, true}) {
        const QImage picture = RandomPicture(100, 1000, alpha, 7); // 300 or 400 KB of rows
        WorkProgress progress;
        test::WatchingSink sink(progress);
        WriteBmp(picture, sink, progress);
        // The headers, then the first band while most rows wait.
        ASSERT_GT(sink.fractions.size(), 2u);
        EXPECT_LE(sink.fractions[1], 0.1) << alpha;
        EXPECT_LT(sink.largest, std::size_t{30000}) << alpha;
    }
}

// A sink that fails stops the work there.
TEST(BmpEncoderTest, ASinkThatFailsStopsTheWork)
{
    test::FailingSink sink(3);
    WorkProgress progress;
    EXPECT_THROW(WriteBmp(RandomPicture(64, 1000, false, 4), sink, progress), test::DiskFull);
    EXPECT_LT(progress.Fraction(), 0.5);
}

} // namespace
} // namespace velmoran
