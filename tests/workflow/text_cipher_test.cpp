/*
 * Checks text encryption and decryption by running the same parameterized tests for Rijndael,
 * Twofish and Serpent. EncryptText turns a text into Base64 lines or a refusal, and DecryptText
 * turns the lines back into a text with an outcome and a message. As an independent reference, the
 * same text is also encrypted by calling the cipher class directly. Comparing ciphertexts needs
 * the fixed filling; the tests that only look at the decrypted text or the refusal do without it.
 */
#include "text_cipher.h"

#include "rijndael.h"
#include "serpent.h"
#include "twofish.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace velmoran {
namespace {

using KeyBlock = std::array<std::uint8_t, kKeyBlockBytes>;

// Fixed bytes after the terminator, so that two encryptions of one text can be compared.
class FixedFilling final : public BlockFilling {
public:
    void Fill(std::span<std::uint8_t> bytes) override
    {
        for (std::uint8_t& b : bytes)
            b = 0xA5;
    }
};

// Byte i is 7 * i + 1 modulo 256, so the key starts 1, 8, 15. Neighbouring bytes differ, so a
// shifted or reordered key would not pass for the right one.
KeyBlock CountingKey()
{
    KeyBlock key{};
    for (std::size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<std::uint8_t>(i * 7 + 1);
    return key;
}

// The other method must differ from the method itself, since it is used to decrypt with the wrong
// cipher. The name serves both as the input of TextMethodNamed and as the suffix of the test
// names.
struct MethodCase {
    const char* name;
    TextMethod method;
    TextMethod another;
    std::string (*encrypt_directly)(const KeyBlock& key, std::string_view plaintext, BlockFilling& filling);
};

// The method's cipher keyed with the first 64 bits of the key block, without the workflow.
template <class Cipher>
std::string EncryptDirectly(const KeyBlock& key, std::string_view plaintext, BlockFilling& filling)
{
    Cipher cipher;
    // The length is in bits: 64 bits are the first 8 bytes of the block.
    cipher.Init(key.data(), 64);
    return EncryptToText(cipher, plaintext, filling);
}

const MethodCase kMethods[] = {
    {"rijndael", TextMethod::Rijndael, TextMethod::Twofish, &EncryptDirectly<TRijndael>},
    {"twofish", TextMethod::Twofish, TextMethod::Serpent, &EncryptDirectly<TTwofish>},
    {"serpent", TextMethod::Serpent, TextMethod::Rijndael, &EncryptDirectly<TSerpent>},
};

class TextCipherTest : public ::testing::TestWithParam<MethodCase> {};

TEST_P(TextCipherTest, IsTheNamedMethodsCipherKeyedWithTheFirstEightBytes)
{
    const KeyBlock key = CountingKey();
    FixedFilling filling;
    const std::string expected = GetParam().encrypt_directly(key, "Meet me at noon.", filling);

    const TextEncryption encrypted = EncryptText(GetParam().method, key, "Meet me at noon.", filling);
    EXPECT_EQ(encrypted.lines, expected);
    EXPECT_EQ(encrypted.refusal, "");

    // Bytes 8 and 63 lie behind the key's 8 bytes and must not matter; byte 7, changed below, is
    // the last that does.
    KeyBlock other_tail = key;
    other_tail[8] ^= 1;
    other_tail[63] ^= 1;
    EXPECT_EQ(EncryptText(GetParam().method, other_tail, "Meet me at noon.", filling).lines, expected);
    KeyBlock other_head = key;
    other_head[7] ^= 1;
    EXPECT_NE(EncryptText(GetParam().method, other_head, "Meet me at noon.", filling).lines, expected);
}

TEST_P(TextCipherTest, DecryptsWhatItEncryptedAndCountsTheCharacters)
{
    const KeyBlock key = CountingKey();
    const std::string text(100, 'x'); // more than one line of Base64
    // Without a filling argument the ciphertext need not be repeatable; only the decrypted text is
    // compared.
    const TextEncryption encrypted = EncryptText(GetParam().method, key, text);
    ASSERT_EQ(encrypted.refusal, "");
    const TextDecryption decryption = DecryptText(GetParam().method, key, encrypted.lines);
    EXPECT_EQ(decryption.decrypted.outcome, DecryptOutcome::Decrypted);
    EXPECT_EQ(decryption.decrypted.text, text);
    EXPECT_EQ(decryption.message, "Decrypted message contains 100 characters.");
}

TEST_P(TextCipherTest, AnotherMethodGivesNoText)
{
    const KeyBlock key = CountingKey();
    // With key, text and filling fixed, the ciphertext is the same in every run, and so is the
    // outcome of decrypting it with the wrong cipher.
    FixedFilling filling;
    const TextEncryption encrypted = EncryptText(GetParam().method, key, "Meet me at noon.", filling);
    const TextDecryption decryption = DecryptText(GetParam().another, key, encrypted.lines);
    EXPECT_EQ(decryption.decrypted.outcome, DecryptOutcome::NotValid);
    EXPECT_EQ(decryption.decrypted.text, "");
    EXPECT_EQ(decryption.message, kNotValidMessage);
}

TEST_P(TextCipherTest, RefusesEmptyTextsWithTheirMessages)
{
    const KeyBlock key = CountingKey();
    const TextEncryption encrypted = EncryptText(GetParam().method, key, "");
    EXPECT_EQ(encrypted.lines, "");
    EXPECT_EQ(encrypted.refusal, kPlaintextEmptyMessage);
    // A line break alone counts as empty, not as a wrong size.
    const TextDecryption empty = DecryptText(GetParam().method, key, "\r\n");
    EXPECT_EQ(empty.decrypted.outcome, DecryptOutcome::Empty);
    EXPECT_EQ(empty.message, kEncryptedEmptyMessage);
    // Valid Base64, but it decodes to only 3 bytes, less than a cipher block.
    const TextDecryption short_one = DecryptText(GetParam().method, key, "QUJD");
    EXPECT_EQ(short_one.decrypted.outcome, DecryptOutcome::WrongSize);
    EXPECT_EQ(short_one.message, kWrongSizeMessage);
}

TEST_P(TextCipherTest, RefusesTextsThatDecryptingCouldNotGiveBack)
{
    // The position is a byte offset from 0, while the message counts lines and columns from 1, and
    // columns in characters.
    struct Case {
        std::string text;
        std::size_t position;
        std::string message;
    };
    using namespace std::string_literals;
    // In the second case the lines before take 7 + 8 bytes, then come two letters of 2 bytes, a
    // "t" and a blank: offset 21, but column 5. The s suffix keeps the text behind the zero byte,
    // which a plain literal would lose.
    const Case cases[] = {
        {"page one\fpage two", 8,
         "The open text holds the control character U+000C at line 1, column 9, which Decrypt could not give back. "
         "Nothing was encrypted."},
        {"first\r\nsecond\r\n\xC3\xA9t\xC3\xA9 \x1B[31m", 21,
         "The open text holds the control character U+001B at line 3, column 5, which Decrypt could not give back. "
         "Nothing was encrypted."},
        {"cut\0here"s, 3,
         "The open text holds the control character U+0000 at line 1, column 4, which Decrypt could not give back. "
         "Nothing was encrypted."},
        {"caf\xE9", 3,
         "The open text holds a byte that is not UTF-8 (0xE9) at line 1, column 4, which Decrypt could not give back. "
         "Nothing was encrypted."},
    };
    const KeyBlock key = CountingKey();
    for (const Case& c : cases) {
        const TextEncryption encrypted = EncryptText(GetParam().method, key, c.text);
        EXPECT_EQ(encrypted.lines, "") << c.message;
        EXPECT_EQ(encrypted.refusal, c.message);
        // Stops the test before the optional is dereferenced.
        ASSERT_TRUE(encrypted.undecryptable.has_value()) << c.message;
        EXPECT_EQ(encrypted.undecryptable->position, c.position) << c.message;
    }
    // Tabs and all three kinds of line break are allowed control characters and come back
    // unchanged, not unified.
    const TextEncryption tabs_and_breaks = EncryptText(GetParam().method, key, "a\tb\r\nc\nd\re");
    EXPECT_EQ(tabs_and_breaks.refusal, "");
    EXPECT_FALSE(tabs_and_breaks.undecryptable.has_value());
    EXPECT_EQ(DecryptText(GetParam().method, key, tabs_and_breaks.lines).decrypted.text, "a\tb\r\nc\nd\re");
}

TEST_P(TextCipherTest, IsNamedInLowerCase)
{
    EXPECT_EQ(TextMethodNamed(GetParam().name), GetParam().method);
}

// The generator makes the method's name the end of each test name; GoogleTest needs these unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Methods, TextCipherTest, ::testing::ValuesIn(kMethods),
                         [](const auto& info) { return std::string(info.param.name); });

// The match is exact: no other letter case, no trailing blank, no empty name.
TEST(TextMethodNamed, KnowsNoOtherName)
{
    for (const char* name : {"", "Rijndael", "aes", "serpent "})
        EXPECT_FALSE(TextMethodNamed(name).has_value()) << name;
}

} // namespace
} // namespace velmoran
