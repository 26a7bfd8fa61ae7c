/*
 * Checks that a hidden message can be read through a view of a shared QImage with its pixel buffer
 * left in place, and that an insertion through such a view throws and changes no pixel. The
 * parameterised tests first hide kMessage through a writable bitmap, then run one of two engines,
 * picked by the bool parameter, over the view. A separate test covers a pixel format the view
 * refuses.
 */
#include "naive_stegano.h"
#include "picture_fixtures.h"
#include "qimage_bitmap.h"
#include "random_x_stegano.h"
#include "stego_error.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace velmoran {
namespace {

const std::vector<std::uint8_t> kMessage{'s', 'h', 'a', 'r', 'e', 'd'};
// Seventeen bytes are given; the language sets the other 47 to zero.
const std::array<std::uint8_t, 64> kKey{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};

std::unique_ptr<TStegano> Engine(bool randomX, WorkingBitmap& bitmap)
{
    if (randomX)
        return std::make_unique<TRandomXStegano>(bitmap, kKey.data());
    return std::make_unique<TNaiveStegano>(bitmap);
}

class QImageReadViewTest : public ::testing::TestWithParam<bool> {
protected:
    // A picture holding kMessage, shared with a second QImage as the window shares the shown
    // picture with its views.
    QImage WithMessage() const
    {
        QImage picture = test::RandomPicture(40, 30, true, 4);
        QImageBitmap writable(picture);
        Engine(GetParam(), writable)->Insert(kMessage, MessageKind::Plaintext);
        return picture;
    }
};

TEST_P(QImageReadViewTest, FindsAMessageWithoutDetachingASharedPicture)
{
    const QImage picture = WithMessage();
    // Copying a QImage takes a second reference to the same pixel buffer, which is why
    // isDetached() is expected to be false below.
    const QImage sharer = picture;
    QImageReadView view(picture);
    const ExtractedMessage found = Engine(GetParam(), view)->Extract();
    EXPECT_EQ(found.bytes, kMessage);
    EXPECT_FALSE(picture.isDetached()); // still shared: nothing was copied
    EXPECT_EQ(picture.constBits(), sharer.constBits());
}

TEST_P(QImageReadViewTest, InsertRefusesBeforeTouchingAPixel)
{
    const QImage picture = WithMessage();
    // copy() duplicates the pixels at once. A plain assignment would share the buffer, and a write
    // into it would then change both sides of the comparison.
    const QImage before = picture.copy();
    QImageReadView view(picture);
    EXPECT_THROW(Engine(GetParam(), view)->Insert(kMessage, MessageKind::Encrypted), EStegoError);
    EXPECT_TRUE(test::SamePixels(before, picture));
}

INSTANTIATE_TEST_SUITE_P(Walks, QImageReadViewTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "RandomX" : "Naive"); });

TEST(QImageReadViewFormTest, RefusesOtherPixelForms)
{
    const QImage premultiplied(4, 4, QImage::Format_ARGB32_Premultiplied);
    // The braces matter: with parentheses this statement would declare a new variable named
    // premultiplied.
    EXPECT_THROW(QImageReadView{premultiplied}, std::invalid_argument);
}

} // namespace
} // namespace velmoran
