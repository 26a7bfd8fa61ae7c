#include "base64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <optional>
#include <random>
#include <string>

namespace velmoran {
namespace {

struct DecodeCase {
    std::string text;
    std::string bytes;
};

TEST(Base64, EncodesWithPadding)
{
    EXPECT_EQ(EncodeBase64(""), "");
    EXPECT_EQ(EncodeBase64("A"), "QQ==");
    EXPECT_EQ(EncodeBase64("AB"), "QUI=");
    EXPECT_EQ(EncodeBase64("ABC"), "QUJD");
    EXPECT_EQ(EncodeBase64(std::string("\xff\xfe\x00\x01", 4)), "//4AAQ==");
}

TEST(Base64, DecodesLeniently)
{
    const DecodeCase cases[] = {
        {"", ""},
        {"QUJD", "ABC"},
        {"QU\r\nJD\r\n", "ABC"},
        {" Q U J D ", "ABC"},
        {"QUJDRA", "ABCD"},          // two "=" implied by the length
        {"QUJDRA\r\n", "ABC"},        // length 8: nothing implied, the open group is dropped
        {"QUJDRA==", "ABCD"},
        {"QUJDREU=", "ABCDE"},
        {"QUJDREU", "ABCDE"},
        {"QUJD=QUJD", "ABC"},         // decoding stops at the first "="
        {"====", ""},
        {"\r\n", ""},
        {"Q", ""},                    // a single final character gives nothing
        {"QUJ\tD!", "ABC"},
        {"//4AAQ==", std::string("\xff\xfe\x00\x01", 4)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeBase64(c.text), c.bytes) << "text: \"" << c.text << '"';
}

// What the lenient decoder would skip or cut off silently, the strict check names.
TEST(Base64, FirstNonBase64CharacterFindsWhatLinesOfBase64CannotHold)
{
    struct Case {
        std::string text;
        std::optional<std::size_t> first;
    };
    const Case cases[] = {
        {"", std::nullopt},
        {"QUJD", std::nullopt},
        {"QUI=", std::nullopt},
        {" QU\r\nJD\tQQ==\r\n", std::nullopt},
        {"QUJ\tD!", 5},
        {"hello, world", 5},
        {"QUJD=QUJD", 5},     // the lenient decoder stops at the first "=" and drops the rest
        {"QQ== QQ==", 5},
        {"caf\xC3\xA9", 3},
        {"-_", 0},            // the URL-safe alphabet is another one
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstNonBase64Character(c.text), c.first) << "text: \"" << c.text << '"';
}

TEST(Base64, DecodesCipherTextGroupwise)
{
    const DecodeCase cases[] = {
        {"QUJD", "ABC"},
        {"QUI=", "AB"},
        {"QQ==", "A"},
        {"QUJDRA", "ABC"},            // trailing incomplete group ignored
        {"==JDQUJD", "ABC"},          // "=" in the first places: the group gives nothing
        {"QUI=QUJD", "ABABC"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeBase64Groups(c.text), c.bytes) << "text: \"" << c.text << '"';
}

TEST(Base64, WrapsLines)
{
    const std::string s88(88, 'x');
    EXPECT_EQ(WrapLines(s88, 80), std::string(80, 'x') + "\r\n" + std::string(8, 'x'));
    EXPECT_EQ(WrapLines(std::string(81, 'x'), 80), std::string(80, 'x') + "\r\nx");
    EXPECT_EQ(WrapLines(std::string(80, 'x'), 80), std::string(80, 'x'));
    EXPECT_EQ(WrapLines(std::string(160, 'x'), 80), std::string(80, 'x') + "\r\n" + std::string(80, 'x'));
    EXPECT_EQ(WrapLines("", 80), "");
    EXPECT_EQ(WrapLines("abc", 0), "abc");
}

// Whatever a text box does to the lines (CR LF or LF, a trailing break, stray spaces),
// the bytes come back.
TEST(Base64, RoundTripsThroughCutText)
{
    const std::uint32_t seed = std::random_device{}();
    std::mt19937 rng(seed);
    std::cout << "round-trip seed " << seed << '\n';
    SCOPED_TRACE("seed " + std::to_string(seed));
    const char* const breaks[] = {"\r\n", "\n", " ", "\r\n ", "  \n"};
    for (int round = 0; round < 500; ++round) {
        std::string bytes(std::uniform_int_distribution<std::size_t>(0, 300)(rng), '\0');
        for (char& b : bytes)
            b = static_cast<char>(rng());
        const std::string encoded = EncodeBase64(bytes);
        ASSERT_EQ(DecodeBase64(encoded), bytes);

        std::string cut;
        for (std::size_t i = 0; i < encoded.size();) {
            const std::size_t piece = std::uniform_int_distribution<std::size_t>(1, 90)(rng);
            cut += encoded.substr(i, piece);
            i += piece;
            if (i < encoded.size() || rng() % 2 == 0)
                cut += breaks[rng() % std::size(breaks)];
        }
        ASSERT_EQ(DecodeBase64(cut), bytes) << "cut text: " << cut;
        ASSERT_EQ(DecodeBase64(WrapLines(encoded, 80) + "\r\n"), bytes);
    }
}

} // namespace
} // namespace velmoran
