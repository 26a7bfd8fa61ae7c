#include "bit_plane_view.h"
#include "case_name.h"
#include "picture_fixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace velmoran {
namespace {

struct PlaneCase {
    bool red, green, blue, colour;
    std::uint32_t pixel;
    std::uint32_t shown;
};

class BitPlaneViewTest : public ::testing::TestWithParam<PlaneCase> {};

// "RG_Colour_00010000": the planes shown, the mode and the pixel.
std::string PlaneCaseName(const ::testing::TestParamInfo<PlaneCase>& info)
{
    const PlaneCase& c = info.param;
    std::string planes = std::string(c.red ? "R" : "") + (c.green ? "G" : "") + (c.blue ? "B" : "");
    char pixel[9];
    std::snprintf(pixel, sizeof pixel, "%08X", static_cast<unsigned>(c.pixel));
    return test::CaseName((planes.empty() ? "None" : planes) + (c.colour ? "_Colour_" : "_Grey_") + pixel);
}

TEST_P(BitPlaneViewTest, ShowsOnlyTheSelectedLowestBits)
{
    const PlaneCase& c = GetParam();
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32}) {
        QImage picture(1, 1, format);
        picture.setPixel(0, 0, c.pixel);
        RenderBitPlanes(c.red, c.green, c.blue, c.colour, picture);
        EXPECT_EQ(picture.format(), QImage::Format_RGB32);
        EXPECT_EQ(picture.pixel(0, 0), c.shown) << std::hex << c.pixel;
    }
}

// Pixels are 0xAARRGGBB; the view is always opaque.
INSTANTIATE_TEST_SUITE_P(
    Palette, BitPlaneViewTest,
    ::testing::Values(
        // no plane selected: black in both modes
        PlaneCase{false, false, false, true, 0x00FFFFFF, 0xFF000000},
        PlaneCase{false, false, false, false, 0xFFFFFFFF, 0xFF000000},
        // red only, colour: odd red is pure red whatever green and blue are
        PlaneCase{true, false, false, true, 0x00010000, 0xFFFF0000},
        PlaneCase{true, false, false, true, 0xFFFFFFFF, 0xFFFF0000},
        PlaneCase{true, false, false, true, 0x00FEFFFF, 0xFF000000},
        // all planes, colour: the eight colours
        PlaneCase{true, true, true, true, 0x12FEFEFE, 0xFF000000},
        PlaneCase{true, true, true, true, 0x00000001, 0xFF0000FF},
        PlaneCase{true, true, true, true, 0x00010000, 0xFFFF0000},
        PlaneCase{true, true, true, true, 0x00010001, 0xFFFF00FF},
        PlaneCase{true, true, true, true, 0x00000100, 0xFF00FF00},
        PlaneCase{true, true, true, true, 0x00000101, 0xFF00FFFF},
        PlaneCase{true, true, true, true, 0x00010100, 0xFFFFFF00},
        PlaneCase{true, true, true, true, 0x00030303, 0xFFFFFFFF},
        // all planes, grey: 32 x (2 r + 4 g + b), brightest 224
        PlaneCase{true, true, true, false, 0xFF333333, 0xFFE0E0E0},
        PlaneCase{true, true, true, false, 0x00FEFE01, 0xFF202020},
        PlaneCase{true, true, true, false, 0x0001FEFE, 0xFF404040},
        PlaneCase{true, true, true, false, 0x00FE01FE, 0xFF808080},
        // unselected planes count as 0 in grey too
        PlaneCase{false, true, false, false, 0x00FFFFFF, 0xFF808080}),
    PlaneCaseName);

// The rule behind the palette, pixel by pixel, over an odd width (pixels are also handled
// in pairs) and every combination of the four boxes.
TEST(BitPlaneViewOtherTest, EveryPixelShowsItsOwnEntry)
{
    const QImage original = test::RandomPicture(7, 3, true, 2);
    for (int boxes = 0; boxes < 16; ++boxes) {
        const bool red = boxes & 1, green = boxes & 2, blue = boxes & 4, colour = boxes & 8;
        QImage view = original;
        RenderBitPlanes(red, green, blue, colour, view);
        for (int y = 0; y < original.height(); ++y)
            for (int x = 0; x < original.width(); ++x) {
                const std::uint32_t p = original.pixel(x, y);
                const std::uint32_t r = red ? (p >> 16) & 1 : 0;
                const std::uint32_t g = green ? (p >> 8) & 1 : 0;
                const std::uint32_t b = blue ? p & 1 : 0;
                const std::uint32_t expected =
                    colour ? 0xFF000000u | (r * 0xFF0000u) | (g * 0xFF00u) | (b * 0xFFu)
                           : 0xFF000000u | (32u * (2 * r + 4 * g + b) * 0x010101u);
                ASSERT_EQ(view.pixel(x, y), expected) << boxes << ": " << x << ", " << y;
            }
    }
}

// Drawn from the picture into a view of its own, the view is the one rendered over a copy, with
// the copy's metadata, and the picture stays as it was: a small picture with an odd width, and
// one large enough to be drawn in two bands side by side.
TEST(BitPlaneViewOtherTest, AViewBesideThePictureIsTheRenderedCopy)
{
    for (const QSize size : {QSize(7, 3), QSize(1201, 1000)})
        for (const QImage::Format format :
             {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_RGB888}) {
            SCOPED_TRACE(std::to_string(size.width()) + " wide, format " + std::to_string(format));
            QImage picture = test::RandomPicture(size.width(), size.height(), true, 4).convertToFormat(format);
            picture.setDotsPerMeterX(3780);
            picture.setText(QStringLiteral("Comment"), QStringLiteral("kept"));
            const QImage original = picture.copy();
            QImage rendered = picture.copy();
            RenderBitPlanes(true, false, true, false, rendered);
            WorkProgress progress;

            const QImage view = BitPlaneView(true, false, true, false, picture, progress);

            EXPECT_EQ(view, rendered);
            EXPECT_EQ(view.format(), rendered.format());
            EXPECT_EQ(view.dotsPerMeterX(), 3780);
            EXPECT_EQ(view.text(QStringLiteral("Comment")), QStringLiteral("kept"));
            EXPECT_EQ(picture, original);
            EXPECT_EQ(picture.format(), format);
        }
}

// A view let go of serves as the memory of the next when it is an RGB32 image of the picture's
// size without text that nothing else shares; the view drawn is the same either way.
TEST(BitPlaneViewOtherTest, ASpareViewServesWhereItFits)
{
    QImage picture = test::RandomPicture(301, 200, false, 6);
    picture.setDotsPerMeterX(3780);
    picture.setText(QStringLiteral("Comment"), QStringLiteral("kept"));
    WorkProgress progress;
    const QImage expected = BitPlaneView(true, true, false, true, picture, progress);
    QImage held; // a copy that shares its spare
    const QImage withText = [] {
        QImage spare(301, 200, QImage::Format_RGB32);
        spare.setText(QStringLiteral("Title"), QStringLiteral("of another picture"));
        return spare;
    }();
    struct Case {
        const char* name;
        QImage spare;
        bool shared;
        bool serves;
    };
    const Case cases[] = {
        {"fits", QImage(301, 200, QImage::Format_RGB32), false, true},
        {"held elsewhere", QImage(301, 200, QImage::Format_RGB32), true, false},
        {"another size", QImage(200, 301, QImage::Format_RGB32), false, false},
        {"with alpha", QImage(301, 200, QImage::Format_ARGB32), false, false},
        {"with a text", withText, false, false},
        {"none", QImage(), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage spare = c.spare.copy();
        const uchar* memory = spare.constBits();
        if (c.shared)
            held = spare;
        const QImage view = BitPlaneView(true, true, false, true, picture, progress, std::move(spare));
        EXPECT_EQ(view.constBits() == memory, c.serves);
        EXPECT_EQ(view, expected);
        EXPECT_EQ(view.dotsPerMeterX(), 3780);
        EXPECT_EQ(view.textKeys(), QStringList{QStringLiteral("Comment")});
        held = QImage();
    }
}

TEST(BitPlaneViewOtherTest, LeavesOtherPixelFormsUnchanged)
{
    for (const QImage::Format format :
         {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB888, QImage::Format_Grayscale8}) {
        const QImage original = test::RandomPicture(5, 4, true, 3).convertToFormat(format);
        QImage picture = original;
        RenderBitPlanes(true, true, true, true, picture);
        EXPECT_EQ(picture, original);
        EXPECT_EQ(picture.format(), format);
    }
}

} // namespace
} // namespace velmoran
