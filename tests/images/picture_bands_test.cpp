// Copies and conversions made a band of rows at a time give exactly what Qt's whole-picture
// calls give, over several bands.

#include "picture_bands.h"
#include "picture_fixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace velmoran {
namespace {

// 700 x 1000: several bands in every form below.
QImage InForm(QImage::Format format)
{
    QImage picture = test::RandomPicture(700, 1000, true, 7);
    if (format == QImage::Format_Indexed8) {
        // A palette with alpha: the converted picture must come out as ARGB32.
        QImage indexed(picture.size(), QImage::Format_Indexed8);
        // Every seventh entry, counted from 0, is half transparent: entry 7 is (7, 248, 2) with
        // alpha 128, entry 8 is (8, 247, 2) and opaque.
        for (int i = 0; i < 256; ++i)
            indexed.setColor(i, qRgba(i, 255 - i, i / 3, i % 7 == 0 ? 128 : 255));
        // The cast keeps the low byte of the QRgb, which is blue: 0x80123456 gives index 0x56, or
        // 86. An index is thus at most 255 and has an entry in the palette.
        for (int y = 0; y < indexed.height(); ++y)
            for (int x = 0; x < indexed.width(); ++x)
                indexed.scanLine(y)[x] = static_cast<uchar>(picture.pixel(x, y));
        picture = indexed;
    } else {
        picture = picture.convertToFormat(format);
    }
    // Set last, since the indexed picture is a new one that carries neither resolution nor text.
    // The two resolutions differ, so swapping them would show.
    picture.setDotsPerMeterX(3780);
    picture.setDotsPerMeterY(2835);
    picture.setText(QStringLiteral("Comment"), QStringLiteral("kept"));
    return picture;
}

struct Form {
    const char* name;
    QImage::Format format;
};

const Form kForms[] = {
    {"Indexed8", QImage::Format_Indexed8},     {"Grayscale8", QImage::Format_Grayscale8},
    {"Grayscale16", QImage::Format_Grayscale16}, {"RGB888", QImage::Format_RGB888},
    {"Premultiplied", QImage::Format_ARGB32_Premultiplied}, {"RGBA64", QImage::Format_RGBA64},
    {"Mono", QImage::Format_Mono},             {"RGB32", QImage::Format_RGB32},
    {"ARGB32", QImage::Format_ARGB32},
};

class PictureBandsTest : public ::testing::TestWithParam<Form> {};

TEST_P(PictureBandsTest, ConvertsAsQtDoesForTheWholePicture)
{
    const QImage picture = InForm(GetParam().format);
    const QImage::Format target = picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    WorkProgress progress;
    const QImage converted = ToPixel32(picture, progress);
    EXPECT_EQ(converted.format(), target);
    // QImage's comparison leaves out resolution and text, so those are checked on their own below.
    EXPECT_TRUE(converted == picture.convertToFormat(target));
    EXPECT_EQ(converted.dotsPerMeterX(), 3780);
    EXPECT_EQ(converted.dotsPerMeterY(), 2835);
    EXPECT_EQ(converted.text(QStringLiteral("Comment")), QStringLiteral("kept"));
    // RGB32 and ARGB32 pictures, already in the target form, must report finished work too.
    EXPECT_DOUBLE_EQ(progress.Fraction(), 1.0);
}

TEST_P(PictureBandsTest, CopiesAsQtDoes)
{
    const QImage picture = InForm(GetParam().format);
    WorkProgress progress;
    const QImage copy = CopyPicture(picture, progress);
    EXPECT_TRUE(copy == picture.copy());
    // Qt shares pixels between copies of a QImage until one is written to, so returning the
    // argument itself would pass the comparison above and fail here.
    EXPECT_NE(copy.constBits(), picture.constBits());
    EXPECT_EQ(copy.dotsPerMeterX(), 3780);
    EXPECT_EQ(copy.text(QStringLiteral("Comment")), QStringLiteral("kept"));
}

INSTANTIATE_TEST_SUITE_P(Forms, PictureBandsTest, ::testing::ValuesIn(kForms),
                         [](const ::testing::TestParamInfo<Form>& info) { return std::string(info.param.name); });

} // namespace
} // namespace velmoran
