/*
 * Covers both directions between encrypted bytes and their Base64 text. Decoding is lenient but
 * records what a strict reader would object to, and StrictRefusal turns that record into words, or
 * into nothing if there is no objection. Presenting writes the text in lines of fixed width, and
 * the last test feeds such text back through the decoder.
 */
#include "encrypted_message.h"

#include "text_encryption.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace velmoran {
namespace {

struct DecodeCase {
    const char* name;
    std::string text;
    std::string bytes; // as the lenient decoder gives them
    // A zero-based offset into text, line breaks included in the count but not themselves
    // reported: twelve characters precede the * in the last case, hence 12.
    std::optional<std::size_t> first_non_base64;
    // True when the decoded length is a multiple of 16, which no bytes at all also satisfies.
    bool whole_blocks;
};

std::string Sixteen(char c) { return std::string(16, c); }

class DecodeEncryptedMessageTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeEncryptedMessageTest, DecodesAndNamesWhatAStrictReaderRefuses)
{
    const DecodeCase& c = GetParam();
    const DecodedEncryptedMessage decoded = DecodeEncryptedMessage(c.text);
    EXPECT_EQ(decoded.bytes.View(), c.bytes);
    EXPECT_EQ(decoded.first_non_base64, c.first_non_base64);
    EXPECT_EQ(decoded.whole_blocks, c.whole_blocks);
}

// "QUFB..." is Base64 of sixteen "A"s; "QQ==" of one "A".
INSTANTIATE_TEST_SUITE_P(
    Texts, DecodeEncryptedMessageTest,
    ::testing::Values(
        DecodeCase{"OneBlock", "QUFBQUFBQUFBQUFBQUFBQQ==", Sixteen('A'), std::nullopt, true},
        DecodeCase{"OneBlockOverTwoLines", "QUFBQUFBQUFB\r\nQUFBQUFBQQ==", Sixteen('A'), std::nullopt, true},
        DecodeCase{"Empty", "", "", std::nullopt, true},
        DecodeCase{"NotWholeBlocks", "QQ==", "A", std::nullopt, false},
        DecodeCase{"ForeignCharacterSkipped", "QUFBQUFBQUFB*QUFBQUFBQQ==", Sixteen('A'), std::size_t{12}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The wording counts bytes from one, so a stray character at offset 12 is reported as byte 13.
TEST(StrictRefusalTest, NamesTheFirstForeignByteElseTheSize)
{
    const struct {
        std::string text;
        std::optional<std::string> refusal;
    } cases[] = {
        {"QUFBQUFBQUFBQUFBQUFBQQ==", std::nullopt},
        {"QUFBQUFBQUFB\r\nQUFBQUFBQQ==\r\n", std::nullopt},
        {"*QUFBQUFBQUFBQUFBQUFBQQ==", "byte 1 is not Base64"},
        {"QUFBQUFBQUFB*QUFBQUFBQQ==", "byte 13 is not Base64"},
        {"QQ==*", "byte 5 is not Base64"}, // the first fault is named, not the size
        {"QQ==", std::string(kWrongSizeMessage) + " It decodes to 1 bytes, not whole blocks of 16"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrictRefusal(DecodeEncryptedMessage(c.text)), c.refusal) << c.text;
}

TEST(PresentedEncryptedMessageTest, WritesBase64InLinesOfTheEncryptedWidth)
{
    // 120 bytes give 160 Base64 characters: exactly two full lines.
    const std::string bytes(120, '\xFF');
    // Bytes of 0xFF split into six-bit groups of all ones, each written as a slash. The break
    // stands between lines only; none follows the last.
    const std::string line(static_cast<std::size_t>(kEncryptedLineWidth), '/');
    EXPECT_EQ(PresentedEncryptedMessage(bytes).View(), line + "\r\n" + line);
}

TEST(PresentedEncryptedMessageTest, ShortMessageIsOneLineAndEmptyIsNothing)
{
    EXPECT_EQ(PresentedEncryptedMessage("A").View(), "QQ==");
    EXPECT_EQ(PresentedEncryptedMessage("").View(), "");
}

TEST(PresentedEncryptedMessageTest, DecodingWhatIsPresentedGivesTheBytesBack)
{
    std::string bytes;
    // The cast keeps the low eight bits, and as 37 is odd the 200 values all differ. They take 268
    // Base64 characters, so the decoder meets line breaks here and must not report them as
    // foreign.
    for (int i = 0; i < 200; ++i)
        bytes += static_cast<char>(i * 37);
    const DecodedEncryptedMessage decoded = DecodeEncryptedMessage(PresentedEncryptedMessage(bytes));
    EXPECT_EQ(decoded.bytes.View(), bytes);
    EXPECT_EQ(decoded.first_non_base64, std::nullopt);
    EXPECT_FALSE(decoded.whole_blocks); // 200 bytes are no whole number of blocks
}

} // namespace
} // namespace velmoran
