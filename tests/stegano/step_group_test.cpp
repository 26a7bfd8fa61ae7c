// The ±1 counterpart of WriteGroup against a plain channel-by-channel form of the same rule.

#include "step_group.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace velmoran {
namespace {

constexpr std::array<unsigned, 3> ChannelShifts = {16, 8, 0}; // red, green, blue: group bits 0, 1, 2

// One channel at a time: a value whose LSB must change goes up or down by one as its
// direction bit says, 0 only up and 255 only down.
Pixel32 SteppedChannelByChannel(Pixel32 pixel, unsigned value, unsigned directions)
{
    Pixel32 result = pixel;
    for (unsigned bit = 0; bit < 3; ++bit) {
        const unsigned shift = ChannelShifts[bit];
        const unsigned channel = (pixel >> shift) & 0xFFu;
        if ((channel & 1u) == ((value >> bit) & 1u))
            continue;
        const bool up = channel == 0 || (channel != 255 && ((directions >> bit) & 1u) != 0);
        const unsigned stepped = up ? channel + 1 : channel - 1;
        result = (result & ~(Pixel32{0xFF} << shift)) | (Pixel32{stepped} << shift);
    }
    return result;
}

Pixel32 Rgb(unsigned alpha, unsigned red, unsigned green, unsigned blue)
{
    return (alpha << 24) | (red << 16) | (green << 8) | blue;
}

TEST(StepGroup, EqualsTheChannelByChannelRuleAtTheEdgesOfTheRange)
{
    const unsigned edges[] = {0, 1, 2, 3, 126, 127, 128, 252, 253, 254, 255};
    for (const unsigned alpha : {0u, 255u})
        for (const unsigned red : edges)
            for (const unsigned green : edges)
                for (const unsigned blue : edges) {
                    const Pixel32 pixel = Rgb(alpha, red, green, blue);
                    for (unsigned value = 0; value < 8; ++value)
                        for (unsigned directions = 0; directions < 8; ++directions)
                            ASSERT_EQ(StepGroup(pixel, static_cast<std::uint8_t>(value),
                                                static_cast<std::uint8_t>(directions)),
                                      SteppedChannelByChannel(pixel, value, directions))
                                << std::hex << "pixel " << pixel << " value " << value << " directions " << directions;
                }
}

TEST(StepGroup, EqualsTheChannelByChannelRuleOnRandomPixels)
{
    std::mt19937 rng(21);
    for (int i = 0; i < 200000; ++i) {
        const Pixel32 pixel = rng();
        const auto value = static_cast<std::uint8_t>(rng());
        const auto directions = static_cast<std::uint8_t>(rng());
        const Pixel32 stepped = StepGroup(pixel, value, directions);
        ASSERT_EQ(stepped, SteppedChannelByChannel(pixel, value & 7u, directions & 7u)) << std::hex << pixel;
        // The same lowest bits as a flip; only higher bits differ.
        ASSERT_EQ(stepped & HiddenBits, WriteGroup(pixel, value) & HiddenBits);
    }
}

TEST(StepGroup, KeepsAPixelThatAlreadyCarriesTheGroup)
{
    std::mt19937 rng(22);
    for (int i = 0; i < 1000; ++i) {
        const Pixel32 pixel = rng();
        for (unsigned directions = 0; directions < 8; ++directions)
            EXPECT_EQ(StepGroup(pixel, static_cast<std::uint8_t>(ReadGroup(pixel)), static_cast<std::uint8_t>(directions)),
                      pixel);
    }
}

TEST(StepGroup, MovesEachChannelOneUpOrDown)
{
    // Red 10 takes LSB 1 going up, green 10 going down; blue 0 can only go up, whatever asked.
    const Pixel32 pixel = Rgb(0x80, 10, 10, 0);
    EXPECT_EQ(StepGroup(pixel, 0b111, 0b001), Rgb(0x80, 11, 9, 1));
    EXPECT_EQ(StepGroup(pixel, 0b111, 0b110), Rgb(0x80, 9, 11, 1));
    // 255 can only go down.
    EXPECT_EQ(StepGroup(Rgb(0, 255, 255, 255), 0b000, 0b111), Rgb(0, 254, 254, 254));
}

} // namespace
} // namespace velmoran
