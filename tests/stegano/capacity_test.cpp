/*
 * Checks the capacities of both engines against worked values, up to a pixel count whose
 * intermediate product outgrows a signed 32-bit integer.
 */
#include "naive_stegano.h"
#include "random_x_stegano.h"
#include "test_picture.h"

#include <gtest/gtest.h>

#include <array>

namespace velmoran {
namespace {

TEST(Capacity, IsTheTruncatedShareOfThePixelCount)
{
    struct Case {
        int width, height;
        std::int32_t naive, randomX;
    };
    const std::array<std::uint8_t, 64> key{};
    // A third of the pixels for the naive engine and seven thirtieths for Random X, rounded down:
    // 3 x 3 gives 9 / 3 = 3 and 63 / 30 = 2.
    for (const Case c : {
             Case{1, 1, 0, 0},
             Case{2, 2, 1, 0},
             Case{5, 1, 1, 1},
             Case{3, 3, 3, 2},
             Case{100, 100, 3333, 2333},
             Case{640, 480, 102400, 71680},
             Case{10240, 10240, 34952533, 24466773}, // pixel count x 21 passes 2^31
         }) {
        testing::SharedRowBitmap bitmap(c.width, c.height);
        EXPECT_EQ(TNaiveStegano(bitmap).Capacity(), c.naive) << c.width << " x " << c.height;
        EXPECT_EQ(TRandomXStegano(bitmap, key.data()).Capacity(), c.randomX) << c.width << " x " << c.height;
    }
}

} // namespace
} // namespace velmoran
