/*
 * Tests three building blocks of hiding data in pixels: the packing of three-bit groups into the
 * lowest bits of red, green and blue, the Xorshift128 generator and the weighted checksum. Fixed
 * examples pin exact values, while random pixels from fixed seeds compare WriteGroup and ReadGroup
 * with plain mask arithmetic, so a failure repeats on the next run.
 */
#include "pixel32.h"
#include "weighted_checksum.h"
#include "xorshift128.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace velmoran {
namespace {

// 5 is binary 101: red and blue must end in 1, as they already do in white, and green in 0, so
// only the green byte changes, from FF to FE.
TEST(PixelGroup, WorkedExampleChangesOnlyGreenLsb)
{
    const Pixel32 white = 0x80FFFFFFu; // fourth byte 128
    EXPECT_EQ(WriteGroup(white, 5), 0x80FFFEFFu);
    EXPECT_EQ(ReadGroup(WriteGroup(white, 5)), 5u);
}

TEST(PixelGroup, WriteKeepsEveryOtherBitAndReadsBackLowThreeBits)
{
    std::mt19937 rng(7);
    for (int i = 0; i < 2000; ++i) {
        const Pixel32 pixel = rng();
        const auto value = static_cast<std::uint8_t>(rng());
        const Pixel32 written = WriteGroup(pixel, value);
        EXPECT_EQ(ReadGroup(written), value & 7u);
        EXPECT_EQ(written & 0xFFFEFEFEu, pixel & 0xFFFEFEFEu);
        EXPECT_EQ(WriteGroup(pixel, ReadGroup(pixel) & 7u), pixel);
    }
    // Only the low three bits of the value count: 13 is binary 1101, whose low bits are 101, or 5.
    EXPECT_EQ(WriteGroup(0x12345678u, 13), WriteGroup(0x12345678u, 5));
}

TEST(PixelGroup, EqualsTheShiftAndMaskForms)
{
    std::mt19937 rng(8);
    for (int i = 0; i < 200; ++i) {
        const Pixel32 p = rng();
        EXPECT_EQ(ReadGroup(p), ((p >> 16) & 1) | (((p >> 8) & 1) << 1) | ((p & 1) << 2));
        for (std::uint32_t v = 0; v < 256; ++v)
            ASSERT_EQ(WriteGroup(p, static_cast<std::uint8_t>(v)),
                      (p & 0xFFFEFEFEu) | ((v & 1) << 16) | (((v >> 1) & 1) << 8) | ((v >> 2) & 1));
    }
}

TEST(PixelGroup, GroupBitsMapToRedGreenBlueLsb)
{
    EXPECT_EQ(ReadGroup(1u << 16), 1u);
    EXPECT_EQ(ReadGroup(1u << 8), 2u);
    EXPECT_EQ(ReadGroup(1u), 4u);
    EXPECT_EQ(WriteGroup(0, 1), 1u << 16);
    EXPECT_EQ(WriteGroup(0, 2), 1u << 8);
    EXPECT_EQ(WriteGroup(0, 4), 1u);
    EXPECT_EQ(PlaneMask(true, 16), 1u << 16);
    EXPECT_EQ(PlaneMask(true, 0), 1u);
    for (unsigned n = 0; n < 32; ++n)
        EXPECT_EQ(PlaneMask(false, n), 0u);
}

// Marsaglia, "Xorshift RNGs", Journal of Statistical Software 8(14), 2003: xor128 started
// from x=123456789, y=362436069, z=521288629, w=88675123. The words are stored w first.
TEST(Xorshift128, GivesMarsagliasPublishedSequence)
{
    // Words are read little-endian: 33 13 49 05 is 0x05491333, which is 88675123.
    const std::uint8_t seed[16] = {
        0x33, 0x13, 0x49, 0x05, // w = 88675123
        0xB5, 0x3B, 0x12, 0x1F, // z = 521288629
        0xE5, 0x55, 0x9A, 0x15, // y = 362436069
        0x15, 0xCD, 0x5B, 0x07, // x = 123456789
    };
    const std::vector<std::uint32_t> published = {
        3701687786u, 458299110u, 2500872618u, 3633119408u, 516391518u,
        2377269574u, 2599949379u, 717229868u, 137866584u, 395339113u,
    };
    Xorshift128 generator(seed);
    for (const std::uint32_t expected : published)
        EXPECT_EQ(generator.Next(), expected);
}

TEST(Xorshift128, ZeroStateStaysZero)
{
    // Xorshift only shifts and XORs its state, so from four zero words it can never leave zero.
    Xorshift128 generator;
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(generator.Next(), 0u);
}

// Each byte is multiplied by its weight, 1, 2 and 3 for the first three: 97 + 196 + 297 = 590.
TEST(WeightedChecksum, Examples)
{
    const std::vector<std::uint8_t> abc = {'a', 'b', 'c'};
    const std::vector<std::uint8_t> ones(26, 1); // the weights sum to 964, then 1 again
    EXPECT_EQ(WeightedChecksum(abc), 590u);
    EXPECT_EQ(WeightedChecksum(ones), 965u);
    EXPECT_EQ(WeightedChecksum({}), 0u);
}

TEST(WeightedChecksum, WrapsModulo2To32)
{
    // 20000 rounds of 25 bytes of 255 sum to 255 * 964 * 20000 = 4916400000, past 2^32.
    const std::vector<std::uint8_t> bytes(25 * 20000, 255);
    EXPECT_EQ(WeightedChecksum(bytes), 621432704u);
    // 2^24 divides 2^32, so the wrap leaves the low 24 bits as they are in the unwrapped sum.
    EXPECT_EQ(WeightedChecksum(bytes) & 0xFFFFFFu, 4916400000ull % (1u << 24));
}

} // namespace
} // namespace velmoran
