// Properties every walk shares: a frame comes back whole, touches only hidden bits, and any
// single changed bit of its message or checksum hides it again.

#include "naive_stegano.h"
#include "random_x_stegano.h"
#include "test_picture.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace velmoran {
namespace {

using testing::PrintedSeed;
using testing::TestPicture;

constexpr Pixel32 NonHiddenBits = 0xFFFEFEFEu;

using EngineFactory = std::function<std::unique_ptr<TStegano>(WorkingBitmap&)>;

struct Walk {
    const char* name;
    EngineFactory make;
};

// Builds engines the way the workflow does: Random X marks cleared right after construction.
std::vector<Walk> Walks(std::mt19937& rng)
{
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
            if (capacity < 9)
                continue;
            // Every third message fills the picture to the last byte it accepts.
            const std::size_t length = round % 3 == 0 ? static_cast<std::size_t>(capacity - 8)
                                                      : 1 + rng() % static_cast<unsigned>(capacity - 8);
            const std::vector<std::uint8_t> message = RandomMessage(rng, length);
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
        std::vector<Pixel32*> frame;
        const auto positions = walk.make(picture.Bitmap());
        for (std::size_t i = 0; i < 17 + 3 * message.size(); ++i)
            frame.push_back(positions->NextPixel());

        for (std::size_t i = 9; i < frame.size(); ++i) {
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

} // namespace
} // namespace velmoran
