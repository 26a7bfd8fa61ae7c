/*
 * Pins the naive engine's frame down to the pixel and checks its limits. Frames are compared as
 * three-bit groups, one per pixel in row order: length, kind, message bytes, checksum. Insertion
 * must refuse what it cannot store before it writes anything, and extraction must stop after the
 * header unless the length is plausible.
 */
#include "naive_stegano.h"
#include "stego_error.h"
#include "test_picture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace velmoran {
namespace {

using testing::SharedRowBitmap;
using testing::TestPicture;

std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

std::vector<std::uint32_t> GroupsInRowOrder(const TestPicture& picture)
{
    std::vector<std::uint32_t> groups;
    for (const Pixel32 pixel : picture.Pixels())
        groups.push_back(ReadGroup(pixel));
    return groups;
}

TEST(NaiveStegano, WorkedFrameOfAbc)
{
    // Groups run from the lowest bits up. "a" is 97, binary 01 100 001, which gives 1, 4, 1. The
    // checksum 590 is octal 1116, which gives 6, 1, 1, 1, and it equals 1 x 97 + 2 x 98 + 3 x 99.
    const std::vector<std::uint32_t> frame = {
        3, 0, 0, 0, 0, 0, 0, 0, // length 3
        0,                      // kind
        1, 4, 1, 2, 4, 1, 3, 4, 1, // "abc"
        6, 1, 1, 1, 0, 0, 0, 0, // checksum 590
    };
    for (const std::uint8_t kind : {MessageKind::Plaintext, MessageKind::Encrypted}) {
        std::mt19937 rng(kind);
        TestPicture picture(11, 3, rng); // capacity 11, the least that takes 3 bytes
        const std::vector<std::uint32_t> before = GroupsInRowOrder(picture);
        TNaiveStegano engine(picture.Bitmap());
        EXPECT_EQ(engine.Insert(Bytes("abc"), kind), 9);

        std::vector<std::uint32_t> expected = frame;
        expected[8] = kind;
        // The frame takes 8 + 1 + 9 + 8 = 26 pixels, and the other 7 must keep their groups.
        expected.insert(expected.end(), before.begin() + 26, before.end());
        EXPECT_EQ(GroupsInRowOrder(picture), expected) << "kind " << int{kind};
    }
}

TEST(NaiveStegano, WalksRowByRowAndThenEnds)
{
    const std::vector<std::pair<int, int>> threeByTwo = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
    const std::vector<std::pair<int, int>> twoByTwo = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    const std::vector<std::pair<int, int>> oneByOne = {{0, 0}};
    for (const auto& [width, height, walk] :
         {std::tuple{3, 2, threeByTwo}, std::tuple{2, 2, twoByTwo}, std::tuple{1, 1, oneByOne}}) {
        std::mt19937 rng(1);
        TestPicture picture(width, height, rng);
        TNaiveStegano engine(picture.Bitmap());
        for (const auto& position : walk)
            EXPECT_EQ(picture.PositionOf(engine.NextPixel()), position);
        // The end is lasting: asking again gives null again, not a pointer past the last pixel.
        EXPECT_EQ(engine.NextPixel(), nullptr);
        EXPECT_EQ(engine.NextPixel(), nullptr);
    }
}

TEST(NaiveStegano, ExtractFromOnePixelFindsNothingAndStaysInside)
{
    std::mt19937 rng(2);
    TestPicture picture(1, 1, rng);
    const std::vector<Pixel32> before = picture.Pixels();
    TNaiveStegano engine(picture.Bitmap());
    EXPECT_TRUE(engine.Extract().bytes.empty());
    EXPECT_EQ(picture.Pixels(), before);
    EXPECT_TRUE(picture.GuardsIntact());
}

// Counts the pixels an extraction reads.
class CountingNaiveStegano : public TNaiveStegano {
public:
    using TNaiveStegano::TNaiveStegano;
    std::size_t pixelsRead = 0;

protected:
    std::size_t ReadGroups(std::span<std::uint8_t> groups) override
    {
        // Names the base class because an unqualified call would recurse. What counts is the
        // number of groups really read, which falls short of the request when the picture ends
        // first.
        const std::size_t read = TNaiveStegano::ReadGroups(groups);
        pixelsRead += read;
        return read;
    }
};

TEST(NaiveStegano, ReadsOnlyTheHeaderUnlessTheLengthFits)
{
    // A length of 34 is over the capacity and 0 is empty, so reading stops after the 9 header
    // pixels; 20 takes 17 + 60 = 77. A length of 33 would take 116, so reading runs to the
    // picture's end at 100.
    struct Case {
        std::uint32_t lengthField;
        std::size_t pixelsRead;
    };
    // 10 x 10 pixels: capacity 33.
    for (const Case c : {Case{34, 9}, Case{0xFFFFFF, 9}, Case{0, 9}, Case{20, 17 + 3 * 20},
                         Case{33, 100}}) { // 33 fits the capacity, not the 100 pixels
        std::mt19937 rng(c.lengthField);
        TestPicture picture(10, 10, rng);
        // Lays the length three bits to a pixel, lowest first: 34 gives 2, then 4, then zeros.
        for (int i = 0; i < 8; ++i)
            picture.At(i, 0) = WriteGroup(picture.At(i, 0), static_cast<std::uint8_t>(c.lengthField >> (3 * i)));
        picture.At(8, 0) = WriteGroup(picture.At(8, 0), 6); // kind 2 after the two-bit read

        CountingNaiveStegano engine(picture.Bitmap());
        const ExtractedMessage found = engine.Extract();
        EXPECT_EQ(found.kind, 2);
        EXPECT_EQ(engine.pixelsRead, c.pixelsRead) << "length field " << c.lengthField;
    }
}

TEST(NaiveStegano, InsertRefusesWhatItCannotStoreWhole)
{
    std::mt19937 rng(3);
    TestPicture picture(30, 3, rng); // capacity 30
    const std::vector<Pixel32> before = picture.Pixels();
    // In turn: an empty message, one byte over the limit of 30 - 8 = 22, and more than the
    // capacity itself.
    for (const std::size_t length : {std::size_t{0}, std::size_t{23}, std::size_t{40}}) {
        TNaiveStegano engine(picture.Bitmap());
        EXPECT_THROW(engine.Insert(std::vector<std::uint8_t>(length, 'x'), 0), EStegoError) << length;
        EXPECT_EQ(picture.Pixels(), before);
    }
    TNaiveStegano engine(picture.Bitmap());
    EXPECT_EQ(engine.Insert(std::vector<std::uint8_t>(22, 'x'), 0), 28);
}

TEST(NaiveStegano, InsertRefusesALengthTheFieldCannotHold)
{
    SharedRowBitmap huge(10240, 10240); // capacity far above 2^24
    TNaiveStegano engine(huge);
    // 2^24 bytes is well below the capacity of 34952533, but a 24-bit length field ends at 2^24 -
    // 1, so it is the field and not the picture that rules this message out.
    const std::vector<std::uint8_t> message(std::size_t{1} << 24, 'x');
    EXPECT_THROW(engine.Insert(message, 0), EStegoError);
    EXPECT_EQ(huge.Row(), std::vector<Pixel32>(10240, 0));
}

} // namespace
} // namespace velmoran
