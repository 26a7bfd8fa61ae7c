// Properties every walk shares: a frame comes back whole, touches only hidden bits, and any
// single changed bit of its message or checksum hides it again.

#include "naive_stegano.h"
#include "random_x_stegano.h"
#include "test_picture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace velmoran {
namespace {

using testing::PrintedSeed;
using testing::TestPicture;

// Keeps the whole top byte and all but the lowest bit of the other three, so two pictures that are
// equal under this mask differ at most in hidden bits.
constexpr Pixel32 NonHiddenBits = 0xFFFEFEFEu;

using EngineFactory = std::function<std::unique_ptr<TStegano>(WorkingBitmap&)>;

// One engine class under test. Each step of a test calls make for a new engine, so extraction
// cannot lean on state left over from insertion.
struct Walk {
    const char* name;
    EngineFactory make;
};

// Builds engines the way the workflow does: Random X marks cleared right after construction.
std::vector<Walk> Walks(std::mt19937& rng)
{
    // The lambda holds a share of the key because the engine gets a bare pointer to it, and that
    // pointer must stay good after this function returns.
    auto key = std::make_shared<std::array<std::uint8_t, 64>>();
    for (std::uint8_t& b : *key)
        b = static_cast<std::uint8_t>(rng());
    return {
        {"Naive", [](WorkingBitmap& bitmap) { return std::make_unique<TNaiveStegano>(bitmap); }},
        {"Random X",
         [key](WorkingBitmap& bitmap) {
             auto engine = std::make_unique<TRandomXStegano>(bitmap, key->data());
             engine->ClearMarks();
             return engine;
         }},
    };
}

std::vector<std::uint8_t> RandomMessage(std::mt19937& rng, std::size_t length)
{
    std::vector<std::uint8_t> message(length);
    for (std::uint8_t& b : message)
        b = static_cast<std::uint8_t>(rng());
    return message;
}

std::vector<Pixel32> Masked(const std::vector<Pixel32>& pixels)
{
    std::vector<Pixel32> masked;
    for (const Pixel32 pixel : pixels)
        masked.push_back(pixel & NonHiddenBits);
    return masked;
}

TEST(Frame, RoundTripsOverRandomPictures)
{
    std::mt19937 rng(PrintedSeed("RoundTripsOverRandomPictures"));
    for (const Walk& walk : Walks(rng)) {
        for (int round = 0; round < 60; ++round) {
            const int width = 1 + static_cast<int>(rng() % 90);
            const int height = 1 + static_cast<int>(rng() % 90);
            TestPicture picture(width, height, rng);
            const std::int32_t capacity = walk.make(picture.Bitmap())->Capacity();
            // A frame needs 8 units of capacity beyond its message, so 9 is the least that takes
            // one byte; at 8 the remainder below would divide by zero.
            if (capacity < 9)
                continue;
            // Every third message fills the picture to the last byte it accepts.
            const std::size_t length = round % 3 == 0 ? static_cast<std::size_t>(capacity - 8)
                                                      : 1 + rng() % static_cast<unsigned>(capacity - 8);
            const std::vector<std::uint8_t> message = RandomMessage(rng, length);
            // Kinds 0 to 3 are all that a two-bit field can tell apart.
            const auto kind = static_cast<std::uint8_t>(rng() % 4);
            const std::vector<Pixel32> before = picture.Pixels();
            SCOPED_TRACE(::testing::Message() << walk.name << ' ' << width << " x " << height
                                              << ", " << length << " bytes");

            EXPECT_EQ(walk.make(picture.Bitmap())->Insert(message, kind), static_cast<std::int32_t>(length + 6));
            const std::vector<Pixel32> inserted = picture.Pixels();
            const ExtractedMessage found = walk.make(picture.Bitmap())->Extract();

            EXPECT_EQ(found.bytes, message);
            EXPECT_EQ(found.kind, kind);
            EXPECT_EQ(picture.Pixels(), inserted); // extraction writes nothing
            EXPECT_EQ(Masked(inserted), Masked(before));
            EXPECT_TRUE(picture.GuardsIntact());
        }
    }
}

TEST(Frame, AnyChangedBitOfMessageOrChecksumHidesTheMessage)
{
    std::mt19937 rng(PrintedSeed("AnyChangedBitOfMessageOrChecksumHidesTheMessage"));
    const std::vector<std::uint8_t> message = RandomMessage(rng, 5);
    for (const Walk& walk : Walks(rng)) {
        TestPicture picture(12, 9, rng);
        walk.make(picture.Bitmap())->Insert(message, MessageKind::Encrypted);
        // A frame takes 8 pixels for the length, 1 for the kind, 3 for each message byte and 8 for
        // the checksum: 17 + 15 = 32 for 5 bytes. The pointers lead into the picture itself, so
        // flipping a bit through one alters the picture and the same XOR undoes it.
        std::vector<Pixel32*> frame;
        const auto positions = walk.make(picture.Bitmap());
        for (std::size_t i = 0; i < 17 + 3 * message.size(); ++i)
            frame.push_back(positions->NextPixel());

        // Starts at 9 to leave the length and the kind alone, which is why the kind must still
        // read back even when the message is hidden.
        for (std::size_t i = 9; i < frame.size(); ++i) {
            // Three pixels carry 9 bits and a byte needs 8, so the lowest channel of a byte's
            // third pixel is spare and changing it must not matter. With 5 bytes these are pixels
            // 11, 14, 17, 20 and 23.
            const bool thirdPixelOfByte = i < 9 + 3 * message.size() && (i - 9) % 3 == 2;
            for (const Pixel32 bit : {1u << 16, 1u << 8, 1u}) {
                *frame[i] ^= bit;
                const ExtractedMessage found = walk.make(picture.Bitmap())->Extract();
                *frame[i] ^= bit;
                if (thirdPixelOfByte && bit == 1u)
                    EXPECT_EQ(found.bytes, message) << walk.name << " pixel " << i;
                else
                    EXPECT_TRUE(found.bytes.empty()) << walk.name << " pixel " << i << " bit " << bit;
                EXPECT_EQ(found.kind, MessageKind::Encrypted);
            }
        }
    }
}

// Pictures whose values sit at the ends of the range, where a value can only move one way.
void Saturate(TestPicture& picture, std::mt19937& rng)
{
    // 0x00 can only go up and 0xFF only down; their neighbours 0x01 and 0xFE can go both ways and
    // may land on the end.
    const Pixel32 ends[] = {0x00, 0x01, 0xFE, 0xFF};
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            picture.At(x, y) = (static_cast<Pixel32>(rng()) & 0xFF000000u) | (ends[rng() % 4] << 16) |
                               (ends[rng() % 4] << 8) | ends[rng() % 4];
}

// A flip moves an even value up and an odd one down; ±1 moves either way.
struct ChannelMoves {
    // Only channels that changed are counted, each in one of the two.
    std::size_t asFlip = 0;
    std::size_t againstFlip = 0;
};

// Hiding by ±1 changes exactly the channels a flip changes, each by one within 0..255, and lays
// the same lowest bits, so the message reads back the same.
TEST(Frame, PlusMinusOneMovesByOneTheChannelsAFlipChanges)
{
    std::mt19937 rng(PrintedSeed("PlusMinusOneMovesByOneTheChannelsAFlipChanges"));
    for (const Walk& walk : Walks(rng)) {
        ChannelMoves moves;
        for (int round = 0; round < 40; ++round) {
            // Every fourth picture is large and full, so that long runs are laid too.
            const bool large = round % 4 == 0;
            // 150 x 120 is 18000 pixels, a capacity of 6000 for the naive walk and so a message of
            // 5992 bytes.
            const int width = large ? 150 : 3 + static_cast<int>(rng() % 60);
            const int height = large ? 120 : 3 + static_cast<int>(rng() % 60);
            const bool saturated = round % 2 == 1;
            // A copy of the generator draws the same numbers, so both pictures start out equal
            // while rng itself still moves on.
            std::mt19937 same = rng;
            TestPicture flipped(width, height, same);
            TestPicture stepped(width, height, rng);
            if (saturated) {
                same = rng;
                Saturate(flipped, same);
                Saturate(stepped, rng);
            }
            const std::int32_t capacity = walk.make(flipped.Bitmap())->Capacity();
            if (capacity < 9)
                continue;
            const std::vector<std::uint8_t> message = RandomMessage(
                rng, large ? static_cast<std::size_t>(capacity - 8) : 1 + rng() % static_cast<unsigned>(capacity - 8));
            const auto kind = static_cast<std::uint8_t>(rng() % 2);
            // Both pictures are still equal here, so one snapshot serves as the starting state of
            // both.
            const std::vector<Pixel32> before = stepped.Pixels();
            SCOPED_TRACE(::testing::Message() << walk.name << ' ' << width << " x " << height << ", "
                                              << message.size() << " bytes" << (saturated ? ", saturated" : ""));

            walk.make(flipped.Bitmap())->Insert(message, kind);
            const auto engine = walk.make(stepped.Bitmap());
            engine->ChangeBitsBy(BitChange::PlusMinusOne);
            EXPECT_EQ(engine->Insert(message, kind), static_cast<std::int32_t>(message.size() + 6));

            const std::vector<Pixel32> flips = flipped.Pixels();
            const std::vector<Pixel32> steps = stepped.Pixels();
            for (std::size_t i = 0; i < before.size(); ++i) {
                ASSERT_EQ(steps[i] & HiddenBits, flips[i] & HiddenBits) << "pixel " << i;
                ASSERT_EQ(steps[i] >> 24, before[i] >> 24) << "pixel " << i;
                for (const unsigned shift : {16u, 8u, 0u}) {
                    const int was = static_cast<int>((before[i] >> shift) & 0xFF);
                    const int now = static_cast<int>((steps[i] >> shift) & 0xFF);
                    // The flipped picture tells which channels the message needed to change: where
                    // it equals the original, the ±1 picture must be untouched too.
                    if (((flips[i] ^ before[i]) >> shift & 1) == 0) {
                        ASSERT_EQ(now, was) << "pixel " << i << " shift " << shift;
                        continue;
                    }
                    // The values are compared as plain integers, so a wrap from 0 to 255 shows up
                    // as a difference of 255 and fails.
                    ASSERT_EQ(std::abs(now - was), 1) << "pixel " << i << " shift " << shift << " was " << was;
                    // A flip takes 4 to 5 and 5 to 4. For a step from 5 to 4 both comparisons are
                    // false and so agree, which counts as asFlip; from 5 to 6 they disagree, which
                    // counts as againstFlip.
                    ++((now > was) == (was % 2 == 0) ? moves.asFlip : moves.againstFlip);
                }
            }
            const ExtractedMessage found = walk.make(stepped.Bitmap())->Extract();
            EXPECT_EQ(found.bytes, message);
            EXPECT_EQ(found.kind, kind);
            EXPECT_TRUE(stepped.GuardsIntact());
        }
        // Thousands of changes: a missing direction is no accident.
        EXPECT_GT(moves.asFlip, 1000u) << walk.name;
        // At 0 and 255 the only step inside the range is the one a flip makes, so steps against it
        // can come only from other values.
        EXPECT_GT(moves.againstFlip, 1000u) << walk.name;
    }
}

// Switching back to a flip gives the very pixels of an engine that was never switched.
TEST(Frame, FlipAfterPlusMinusOneIsAPlainFlip)
{
    std::mt19937 rng(PrintedSeed("FlipAfterPlusMinusOneIsAPlainFlip"));
    for (const Walk& walk : Walks(rng)) {
        std::mt19937 same = rng;
        TestPicture plain(40, 30, same);
        TestPicture switched(40, 30, rng);
        // 200 bytes fit both walks: 1200 pixels give capacities of 400 and 280, of which 8 are set
        // aside.
        const std::vector<std::uint8_t> message = RandomMessage(rng, 200);
        walk.make(plain.Bitmap())->Insert(message, MessageKind::Plaintext);
        const auto engine = walk.make(switched.Bitmap());
        engine->ChangeBitsBy(BitChange::PlusMinusOne);
        // The later call wins; any ±1 stepping left over from the first would show up as different
        // pixels.
        engine->ChangeBitsBy(BitChange::Flip);
        engine->Insert(message, MessageKind::Plaintext);
        EXPECT_EQ(switched.Pixels(), plain.Pixels()) << walk.name;
    }
}

} // namespace
} // namespace velmoran
