/*
 * Checks the clearing of a picture's hidden bits, both to zero and to random values. Zeroing is
 * compared pixel by pixel with a plain mask, in place and as a copy. Randomizing takes its numbers
 * from a draw object passed in, so a counting draw makes it repeatable: the tests can count the
 * draws and rebuild the expected picture with a simple loop. A clock-seeded draw then shows that
 * two runs differ.
 */
#include "hidden_bit_clearing.h"
#include "picture_fixtures.h"
#include "pixel32.h"
#include "xorshift128.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace velmoran {
namespace {

// The lowest bit of red, green and blue. Alpha lies outside the mask, so a change to it counts as
// a fault.
constexpr std::uint32_t kHiddenBits = 0x00010101u;

// Draws 0, 1, 2, ... modulo each bound, and counts the draws made for each bound.
class CountingDraw final : public UniformDraw {
public:
    // One counter serves all bounds, so the sequence runs on when the bound changes: after 32
    // draws below 256, the first draw below 8 gives 32 % 8 = 0.
    std::uint32_t Below(std::uint32_t bound) override
    {
        // An entry appears only when a bound is drawn, so an empty map means that nothing was
        // drawn at all.
        ++draws[bound];
        return next_++ % bound;
    }
    std::map<std::uint32_t, int> draws;

private:
    std::uint32_t next_ = 0;
};

TEST(ZeroHiddenBitsTest, ClearsExactlyTheHiddenBits)
{
    for (const bool alpha : {false, true}) {
        QImage original = test::RandomPicture(13, 7, alpha, 11);
        original.setDotsPerMeterX(3780);
        original.setText(QStringLiteral("Title"), QStringLiteral("kept"));
        // A deep copy. A plain QImage copy shares its pixels, so a write that bypassed the sharing
        // would change both and go unnoticed.
        const QImage untouched = original.copy();
        WorkProgress progress;
        const QImage copy = ZeroedHiddenBits(original, progress);
        QImage picture = original;
        ZeroHiddenBits(picture);
        for (int y = 0; y < original.height(); ++y)
            for (int x = 0; x < original.width(); ++x)
                ASSERT_EQ(picture.pixel(x, y), original.pixel(x, y) & ~kHiddenBits);
        EXPECT_EQ(copy, picture) << "the copy is cleared as the picture is in place";
        // Comparing two QImages does not cover resolution or text, so these are checked on their
        // own.
        EXPECT_EQ(copy.dotsPerMeterX(), 3780);
        EXPECT_EQ(copy.text(QStringLiteral("Title")), QStringLiteral("kept"));
        EXPECT_EQ(original, untouched);
        EXPECT_EQ(progress.Fraction(), 1.0);

        const QImage cleared = picture;
        // Clearing a second time must change nothing.
        ZeroHiddenBits(picture);
        EXPECT_EQ(picture, cleared);
    }
}

TEST(HiddenBitClearingTest, LeavesOtherPixelFormsUnchanged)
{
    for (const QImage::Format format :
         {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB888}) {
        const QImage original = test::RandomPicture(10, 10, true, 5).convertToFormat(format);
        QImage picture = original;
        WorkProgress progress;
        EXPECT_EQ(ZeroedHiddenBits(original, progress), original);
        ZeroHiddenBits(picture);
        CountingDraw draw;
        RandomizeHiddenBits(picture, draw);
        EXPECT_EQ(picture, original);
        // Not even seed bytes may be drawn for a picture that is left alone.
        EXPECT_TRUE(draw.draws.empty());
    }
}

struct WriteCountCase {
    int width, height, writes;
};

class RandomizeWriteCountTest : public ::testing::TestWithParam<WriteCountCase> {};

TEST_P(RandomizeWriteCountTest, WritesAFifthOfThePixelCount)
{
    const WriteCountCase& c = GetParam();
    QImage picture = test::RandomPicture(c.width, c.height, false, 1);
    CountingDraw draw;
    RandomizeHiddenBits(picture, draw);
    EXPECT_EQ(draw.draws[256], 32); // 16 seed bytes for each generator
    // The count is width * height * 20 / 100 in whole numbers: 3 x 3 gives 180 / 100 = 1, and 2 x
    // 2 gives 80 / 100 = 0, although its 32 seed bytes are still drawn.
    EXPECT_EQ(draw.draws[8], c.writes);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RandomizeWriteCountTest,
                         ::testing::Values(WriteCountCase{10, 10, 20}, WriteCountCase{2, 2, 0},
                                           WriteCountCase{3, 3, 1}, WriteCountCase{7, 5, 7}),
                         [](const ::testing::TestParamInfo<WriteCountCase>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// Unlike the 2 x 2 picture, which has no writes but still draws its seeds, an empty one must
// return before seeding.
TEST(RandomizeHiddenBitsTest, EmptyPictureDrawsNothing)
{
    QImage picture(0, 0, QImage::Format_RGB32);
    CountingDraw draw;
    RandomizeHiddenBits(picture, draw);
    EXPECT_TRUE(draw.draws.empty());
}

// Seeds: bytes 0..15 for the columns, 16..31 for the rows; values: 32, 33, ... modulo 8. Writes
// are made in draw order here, one at a time; the routine orders them for the cache, and must
// give the same picture, a pixel drawn twice keeping its later value. The largest picture takes
// more writes than one stretch of the routine; the smallest ones draw most pixels twice or more.
class RandomizeDrawOrderTest : public ::testing::TestWithParam<QSize> {};

TEST_P(RandomizeDrawOrderTest, WritesWhereTheColumnAndRowGeneratorsPointLastWriteWinning)
{
    const int width = GetParam().width();
    const int height = GetParam().height();
    const QImage original = test::RandomPicture(width, height, true, 9);
    QImage picture = original;
    CountingDraw draw;
    RandomizeHiddenBits(picture, draw);

    std::array<std::uint8_t, 16> columnSeed{};
    std::array<std::uint8_t, 16> rowSeed{};
    for (std::uint8_t k = 0; k < 16; ++k) {
        columnSeed[k] = k;
        rowSeed[k] = static_cast<std::uint8_t>(16 + k);
    }
    Xorshift128 columns(columnSeed.data());
    Xorshift128 rows(rowSeed.data());
    QImage expected = original;
    const auto w = static_cast<std::uint32_t>(width);
    const auto h = static_cast<std::uint32_t>(height);
    // Three writes for 5 x 3, 170 for 37 x 23 and 578,000 for 1700 x 1700.
    for (std::uint64_t i = 0; i < std::uint64_t{w} * h * 20 / 100; ++i) {
        // Each write takes one number from each generator, so both stay in step with i.
        const int x = static_cast<int>(columns.Next() % w);
        const int y = static_cast<int>(rows.Next() % h);
        // The counter stands at 32 after the seeds, so write i gets (32 + i) % 8: 0 for the first,
        // 1 for the tenth.
        const auto value = static_cast<std::uint8_t>((32 + i) % 8);
        auto* row = reinterpret_cast<Pixel32*>(expected.scanLine(y));
        // Starts from the pixel as it stands in the expected picture, so a repeated position
        // builds on the earlier write and ends with the later value.
        row[x] = WriteGroup(row[x], value);
    }
    EXPECT_TRUE(test::SamePixels(expected, picture));
}

INSTANTIATE_TEST_SUITE_P(Sizes, RandomizeDrawOrderTest,
                         ::testing::Values(QSize(5, 3), QSize(10, 10), QSize(37, 23), QSize(1700, 1700)),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

TEST(RandomizeHiddenBitsTest, ChangesOnlyHiddenBitsAndDiffersPerPress)
{
    const QImage original = test::RandomPicture(64, 64, true, 4);
    QImage first = original;
    QImage second = original;
    ClockSeededDraw firstPress;
    RandomizeHiddenBits(first, firstPress);
    // A new draw object for each press, as the seed is what must differ between them.
    ClockSeededDraw secondPress;
    RandomizeHiddenBits(second, secondPress);

    for (int y = 0; y < original.height(); ++y)
        for (int x = 0; x < original.width(); ++x)
            ASSERT_EQ((first.pixel(x, y) ^ original.pixel(x, y)) & ~kHiddenBits, 0u);
    // 64 x 64 pixels get 819 random writes, so an unchanged picture, or two equal ones, is not a
    // realistic chance result.
    EXPECT_NE(first, original);
    EXPECT_NE(first, second);
}

} // namespace
} // namespace velmoran
