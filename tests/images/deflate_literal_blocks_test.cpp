#include "deflate_literal_blocks.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace velmoran {
namespace {

using Bytes = std::vector<std::uint8_t>;

// zlib's reading of raw deflate data, which must end exactly at the end of its final block.
::testing::AssertionResult Inflates(const Bytes& deflated, const Bytes& expected)
{
    z_stream stream{};
    if (inflateInit2(&stream, -15) != Z_OK)
        return ::testing::AssertionFailure() << "inflateInit2";
    Bytes out(expected.size() + 16);
    stream.next_in = const_cast<std::uint8_t*>(deflated.data()); // zlib's type; it only reads
    stream.avail_in = static_cast<uInt>(deflated.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&stream, Z_FINISH);
    const std::size_t made = out.size() - stream.avail_out;
    const std::size_t left = stream.avail_in;
    const std::string message = stream.msg ? stream.msg : "";
    inflateEnd(&stream);
    if (result != Z_STREAM_END)
        return ::testing::AssertionFailure() << "inflate returned " << result << " " << message << " after " << made
                                             << " bytes";
    if (left != 0)
        return ::testing::AssertionFailure() << left << " bytes after the final block";
    out.resize(made);
    if (out != expected)
        return ::testing::AssertionFailure() << "made " << made << " bytes, not the " << expected.size() << " given";
    return ::testing::AssertionSuccess();
}

Bytes Random(std::size_t size, std::uint32_t seed)
{
    std::mt19937 random(seed);
    Bytes bytes(size);
    for (std::uint8_t& b : bytes)
        b = static_cast<std::uint8_t>(random());
    return bytes;
}

// Byte i occurs as often as the i-th Fibonacci number: the best code for them is 21 bits deep,
// deeper than deflate allows.
Bytes FibonacciFrequencies()
{
    Bytes bytes;
    std::size_t a = 1, b = 1;
    for (int symbol = 0; symbol < 22; ++symbol) {
        bytes.insert(bytes.end(), a, static_cast<std::uint8_t>(symbol));
        const std::size_t next = a + b;
        a = b;
        b = next;
    }
    return bytes;
}

// Small values around zero, as filtered photo rows hold.
Bytes NearZero(std::size_t size, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::binomial_distribution<int> spread(16, 0.5);
    Bytes bytes(size);
    for (std::uint8_t& b : bytes)
        b = static_cast<std::uint8_t>(spread(random) - 8);
    return bytes;
}

struct Case {
    const char* name;
    Bytes bytes;
};

std::vector<Case> Cases()
{
    return {
        {"nothing", {}},
        {"one byte", {0x42}},
        {"one value, over several blocks", Bytes(200'000, 0)},
        {"two values", {0, 255, 0, 255, 255}},
        {"every value once", [] {
             Bytes b(256);
             for (int i = 0; i < 256; ++i)
                 b[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
             return b;
         }()},
        {"noise, over several blocks", Random(150'001, 3)},
        {"near zero", NearZero(70'000, 5)},
        {"frequencies that need a depth limit", FibonacciFrequencies()},
    };
}

TEST(DeflateLiteralBlocksTest, EveryKindOfBytesInflatesToItself)
{
    for (const Case& c : Cases()) {
        Bytes deflated;
        AppendLiteralBlocks(c.bytes.data(), c.bytes.size(), true, deflated);
        EXPECT_TRUE(Inflates(deflated, c.bytes)) << c.name;
    }
}

// Pieces that are not last end on a byte boundary with the stream still open, so that pieces
// made apart join by concatenation into one stream.
TEST(DeflateLiteralBlocksTest, PiecesJoinIntoOneStream)
{
    const std::vector<Case> cases = Cases();
    Bytes joined;
    Bytes expected;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        AppendLiteralBlocks(cases[i].bytes.data(), cases[i].bytes.size(), i + 1 == cases.size(), joined);
        expected.insert(expected.end(), cases[i].bytes.begin(), cases[i].bytes.end());
    }
    EXPECT_TRUE(Inflates(joined, expected));
}

TEST(DeflateLiteralBlocksTest, LiteralsCostWhatTheirCodeSpends)
{
    const Bytes oneValue(1000, 7);
    EXPECT_EQ(LiteralBitsPerByte(oneValue.data(), oneValue.size()), 1.0); // no code is shorter
    Bytes everyValue(256 * 4);
    for (std::size_t i = 0; i < everyValue.size(); ++i)
        everyValue[i] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(LiteralBitsPerByte(everyValue.data(), everyValue.size()), 8.0);
    const Bytes nearZero = NearZero(100'000, 9);
    const double bits = LiteralBitsPerByte(nearZero.data(), nearZero.size());
    EXPECT_GT(bits, 2.5);
    EXPECT_LT(bits, 3.5); // the entropy of 16 coin flips is 3.05 bits
    Bytes deflated;
    AppendLiteralBlocks(nearZero.data(), nearZero.size(), true, deflated);
    EXPECT_NEAR(static_cast<double>(deflated.size()), bits * static_cast<double>(nearZero.size()) / 8, 300.0);
}

} // namespace
} // namespace velmoran
