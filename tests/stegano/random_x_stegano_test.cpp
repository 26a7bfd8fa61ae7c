#include "random_x_stegano.h"
#include "stego_error.h"
#include "test_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <utility>
#include <vector>

namespace velmoran {
namespace {

using testing::PrintedSeed;
using testing::TestPicture;
using Key = std::array<std::uint8_t, 64>;
using Position = std::pair<int, int>;

// Written apart from the engine: Marsaglia's xor128 in his own names, seeded with the
// little-endian words of 16 key bytes, the first word being his w and the last his x.
struct Xor128 {
    std::uint32_t x, y, z, w;

    static Xor128 FromKey(const std::uint8_t* bytes)
    {
        std::uint32_t word[4];
        for (int i = 0; i < 4; ++i)
            word[i] = bytes[4 * i] | bytes[4 * i + 1] << 8 | bytes[4 * i + 2] << 16 |
                      static_cast<std::uint32_t>(bytes[4 * i + 3]) << 24;
        return {word[3], word[2], word[1], word[0]};
    }

    std::uint32_t operator()()
    {
        const std::uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        return w = w ^ (w >> 19) ^ (t ^ (t >> 8));
    }
};

// The walk one try at a time: draw a column and a row, retry while the pixel is taken.
class ReferenceWalk {
public:
    ReferenceWalk(const Key& key, int width, int height)
        : columns_(Xor128::FromKey(key.data())), rows_(Xor128::FromKey(key.data() + 16)),
          width_(static_cast<std::uint32_t>(width)), height_(static_cast<std::uint32_t>(height)),
          taken_(std::size_t{width_} * height_)
    {
    }

    std::vector<Position> Take(std::size_t count)
    {
        std::vector<Position> walk;
        while (walk.size() < count) {
            const std::uint32_t x = columns_() % width_;
            const std::uint32_t y = rows_() % height_;
            if (!taken_[std::size_t{y} * width_ + x]) {
                taken_[std::size_t{y} * width_ + x] = true;
                walk.emplace_back(static_cast<int>(x), static_cast<int>(y));
            }
        }
        return walk;
    }

    void ClearMarks() { std::fill(taken_.begin(), taken_.end(), false); }

private:
    Xor128 columns_;
    Xor128 rows_;
    std::uint32_t width_;
    std::uint32_t height_;
    std::vector<bool> taken_;
};

// The groups of a frame in walk order, each field masked by the next keystream word.
std::vector<std::uint32_t> ReferenceFrame(const Key& key, const std::vector<std::uint8_t>& message,
                                          std::uint8_t kind)
{
    static constexpr std::uint32_t weights[25] = {1, 2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37,
                                                  41, 43, 47, 53, 59, 61, 67, 71, 73, 79, 83, 89};
    Xor128 keystream = Xor128::FromKey(key.data() + 32);
    std::vector<std::uint32_t> groups;
    const auto word24 = [&](std::uint32_t v) {
        const std::uint32_t u = v ^ keystream();
        for (int i = 0; i < 8; ++i)
            groups.push_back((u >> (3 * i)) & 7);
    };
    word24(static_cast<std::uint32_t>(message.size()));
    groups.push_back((kind ^ keystream()) & 7);
    std::uint32_t checksum = 0;
    for (std::size_t i = 0; i < message.size(); ++i) {
        const std::uint32_t u = message[i] ^ keystream();
        groups.insert(groups.end(), {u & 7, (u >> 3) & 7, (u >> 6) & 7});
        checksum += message[i] * weights[i % 25];
    }
    word24(checksum & 0xFFFFFF);
    return groups;
}

Key RandomKey(std::mt19937& rng)
{
    Key key;
    for (std::uint8_t& b : key)
        b = static_cast<std::uint8_t>(rng());
    return key;
}

std::vector<Position> TakeAll(TRandomXStegano& engine, const TestPicture& picture)
{
    std::vector<Position> walk;
    while (Pixel32* pixel = engine.NextPixel())
        walk.push_back(*picture.PositionOf(pixel));
    return walk;
}

std::vector<Position> EngineWalk(TestPicture& picture, const Key& key)
{
    TRandomXStegano engine(picture.Bitmap(), key.data());
    return TakeAll(engine, picture);
}

// Inserts a random message of `length` bytes (all the capacity takes when 0) and checks every
// pixel against the reference, then reads the message back.
void CheckFrameAgainstReference(int width, int height, std::size_t length, std::mt19937& rng)
{
    TestPicture picture(width, height, rng);
    const Key key = RandomKey(rng);
    TRandomXStegano engine(picture.Bitmap(), key.data());
    engine.ClearMarks();
    if (engine.Capacity() < 9)
        return;
    const auto most = static_cast<std::size_t>(engine.Capacity() - 8);
    std::vector<std::uint8_t> message(length == 0 ? most : std::min(length, most));
    for (std::uint8_t& b : message)
        b = static_cast<std::uint8_t>(rng());
    const auto kind = static_cast<std::uint8_t>(rng() % 2);
    SCOPED_TRACE(::testing::Message() << width << " x " << height << ", " << message.size() << " bytes");

    const std::vector<Pixel32> before = picture.Pixels();
    engine.Insert(message, kind);

    const std::vector<std::uint32_t> groups = ReferenceFrame(key, message, kind);
    const std::vector<Position> walk = ReferenceWalk(key, width, height).Take(groups.size());
    std::vector<Pixel32> expected = before;
    for (std::size_t i = 0; i < walk.size(); ++i) {
        Pixel32& pixel = expected[static_cast<std::size_t>(walk[i].second * width + walk[i].first)];
        pixel = WriteGroup(pixel, static_cast<std::uint8_t>(groups[i]));
    }
    ASSERT_EQ(picture.Pixels(), expected);
    EXPECT_EQ(TRandomXStegano(picture.Bitmap(), key.data()).Extract().bytes, message);
}

TEST(RandomXStegano, FrameMatchesAnIndependentReference)
{
    std::mt19937 rng(PrintedSeed("FrameMatchesAnIndependentReference"));
    for (int round = 0; round < 20; ++round)
        CheckFrameAgainstReference(1 + static_cast<int>(rng() % 60), 1 + static_cast<int>(rng() % 60),
                                   1 + rng() % 1000, rng);
}

// Long messages are laid in stretches whose pixels are visited by neighbourhood; the second
// picture's message needs more than one stretch of 2^19 pixels.
TEST(RandomXStegano, LongFrameMatchesAnIndependentReference)
{
    std::mt19937 rng(PrintedSeed("LongFrameMatchesAnIndependentReference"));
    CheckFrameAgainstReference(300, 170, 0, rng);
    CheckFrameAgainstReference(1000, 760, 0, rng);
}

TEST(RandomXStegano, WholeWalkMatchesTheReferenceEndsAndGoesOnAfterClearMarks)
{
    std::mt19937 rng(PrintedSeed("WholeWalkMatchesTheReferenceEndsAndGoesOnAfterClearMarks"));
    for (const auto& [width, height] : {Position{2, 2}, Position{1, 1}, Position{1, 7}, Position{13, 11}, Position{64, 40}}) {
        TestPicture picture(width, height, rng);
        const Key key = RandomKey(rng);
        const auto all = static_cast<std::size_t>(width * height);
        TRandomXStegano engine(picture.Bitmap(), key.data());
        ReferenceWalk reference(key, width, height);

        EXPECT_EQ(TakeAll(engine, picture), reference.Take(all));
        engine.ClearMarks();
        reference.ClearMarks();
        EXPECT_EQ(TakeAll(engine, picture), reference.Take(all)) << "after ClearMarks";
    }
}

TEST(RandomXStegano, TwoByTwoPictureHoldsNoMessage)
{
    std::mt19937 rng(4);
    TestPicture picture(2, 2, rng);
    const Key key = RandomKey(rng);
    TRandomXStegano engine(picture.Bitmap(), key.data());
    EXPECT_EQ(engine.Capacity(), 0);
    EXPECT_TRUE(engine.Extract().bytes.empty());
    EXPECT_TRUE(picture.GuardsIntact());
}

TEST(RandomXStegano, KeySlicesPlayTheirPartsOnly)
{
    std::mt19937 rng(PrintedSeed("KeySlicesPlayTheirPartsOnly"));
    const Key key = RandomKey(rng);
    Key otherUnused = key;  // bytes 48-63 differ
    Key otherKeystream = key; // bytes 32-47 differ
    for (int i = 0; i < 16; ++i) {
        otherUnused[48 + i] ^= static_cast<std::uint8_t>(1 + rng() % 255);
        otherKeystream[32 + i] ^= static_cast<std::uint8_t>(1 + rng() % 255);
    }
    const std::vector<std::uint8_t> message(200, 'm');
    TestPicture first(40, 30, rng);
    const std::vector<Position> walk = EngineWalk(first, key);
    std::vector<std::vector<Pixel32>> results;
    for (const Key* k : std::array<const Key*, 3>{&key, &otherUnused, &otherKeystream}) {
        std::mt19937 same(5);
        TestPicture picture(40, 30, same);
        TRandomXStegano(picture.Bitmap(), k->data()).Insert(message, 0);
        results.push_back(picture.Pixels());
        // Another picture of the same size: the walk depends on the key and the size alone.
        TestPicture other(40, 30, rng);
        EXPECT_EQ(EngineWalk(other, *k), walk);
    }
    EXPECT_EQ(results[1], results[0]);
    EXPECT_NE(results[2], results[0]);

    std::mt19937 same(5);
    TestPicture picture(40, 30, same);
    TRandomXStegano(picture.Bitmap(), key.data()).Insert(message, 0);
    EXPECT_TRUE(TRandomXStegano(picture.Bitmap(), otherKeystream.data()).Extract().bytes.empty());
    EXPECT_EQ(TRandomXStegano(picture.Bitmap(), otherUnused.data()).Extract().bytes, message);
}

TEST(RandomXStegano, KeyThatConfinesTheWalkEndsIt)
{
    std::mt19937 rng(6);
    TestPicture picture(16, 16, rng);

    // A zero seed draws column 0 and row 0 forever: one pixel, then nothing.
    const Key zero{};
    EXPECT_EQ(EngineWalk(picture, zero), (std::vector<Position>{{0, 0}}));
    EXPECT_TRUE(TRandomXStegano(picture.Bitmap(), zero.data()).Extract().bytes.empty());
    EXPECT_THROW(TRandomXStegano(picture.Bitmap(), zero.data()).Insert(std::vector<std::uint8_t>(5, 1), 0),
                 EStegoError);

    // Equal column and row seeds on a square picture reach only the diagonal.
    Key equalSeeds = RandomKey(rng);
    std::copy_n(equalSeeds.begin(), 16, equalSeeds.begin() + 16);
    const std::vector<Position> diagonal = EngineWalk(picture, equalSeeds);
    EXPECT_EQ(diagonal.size(), 16u);
    for (const auto& [x, y] : diagonal)
        EXPECT_EQ(x, y);

    // The same inside a long run, which gathers its pixels stretch by stretch: 100 pixels of
    // the diagonal cannot hold 2000 bytes, and the insertion must end instead of waiting.
    TestPicture square(100, 100, rng);
    EXPECT_THROW(TRandomXStegano(square.Bitmap(), equalSeeds.data()).Insert(std::vector<std::uint8_t>(2000, 1), 0),
                 EStegoError);
}

} // namespace
} // namespace velmoran
