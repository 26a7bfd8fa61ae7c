/*
 * Checks the way from a text to Base64 ciphertext and back on two levels: the block functions,
 * which lay text out in 16-byte blocks and cut it out again, and the text functions, which add
 * Base64 lines going out and report an outcome coming back. Tests that encipher first key a cipher
 * from a short cue text, then compare round trips or tables of expected results. The test passes
 * in the filling, so a counting one makes the ciphertext predictable and a random one shows which
 * bytes depend on chance. The tests share no state.
 */
#include <gtest/gtest.h>

#include <array>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "base64.h"
#include "hash_phrase.h"
#include "rijndael.h"
#include "serpent.h"
#include "text_blocks.h"
#include "text_encryption.h"
#include "twofish.h"

namespace velmoran {
namespace {

// Filling bytes 0xA0, 0xA1, ... so the layout of the last block can be checked.
class CountingFilling final : public BlockFilling {
public:
    // Continues where the last call stopped, so two texts enciphered with one object get different
    // bytes. A test that needs the same ciphertext twice has to start a fresh object.
    void Fill(std::span<std::uint8_t> bytes) override
    {
        for (std::uint8_t& b : bytes)
            b = next_++;
    }

private:
    // One byte wide, so it would wrap to 0 after 96 bytes. The 17-letter case draws the most, 32 -
    // 17 - 1 = 14 bytes, and ends at 0xAD.
    std::uint8_t next_ = 0xA0;
};

// Keys the cipher as the Encryption page does: the key block of the cue text, 64 bits.
void KeyFromCueText(TBlockCipher128& cipher, std::string_view cue_text)
{
    // The hash has to fill this block before Init reads it. Ciphers of different classes keyed
    // with one cue text get the same key bytes, so they differ only in method.
    std::array<std::uint8_t, kKeyBlockBytes> key{};
    HashPhraseToKey(cue_text, key);
    cipher.Init(key.data(), kTextKeyBits);
}

// Gives the raw blocks with terminator and filling still in place, which the layout checks need.
// value() throws if there is no result, which fails the test. The bytes are copied because the
// view points into a temporary that ends with the statement.
std::string Deciphered(const TBlockCipher128& cipher, const std::string& ciphertext)
{
    return std::string(DecryptTextBlocks(cipher, ciphertext).value().View());
}

// Repeats the alphabet: 28 gives a to z, then ab. The result has no zero and no control byte, so
// nothing in it is cut or refused on the way back.
std::string TextOfLength(std::size_t n)
{
    std::string text;
    for (std::size_t i = 0; i < n; ++i)
        text += static_cast<char>('a' + i % 26);
    return text;
}

TEST(TextBlocks, TextThenTerminatorThenFillingInTheLastBlock)
{
    struct Case {
        std::size_t length;
        std::size_t ciphertext_bytes;
        std::vector<std::size_t> line_lengths; // of the Base64 text
    };
    // Five letters, the terminator and 10 filling bytes make one block, and 16 bytes become 24
    // Base64 characters. Sixteen letters fill their block and get no terminator. Seventeen need 32
    // bytes, so 44 characters; sixty need 64 bytes, so 88 characters, broken after 80.
    const Case cases[] = {
        {5, 16, {24}},
        {16, 16, {24}},
        {17, 32, {44}},
        {60, 64, {80, 8}},
    };
    TRijndael cipher;
    KeyFromCueText(cipher, "abc210");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string text = TextOfLength(c.length);
        CountingFilling filling;
        const std::string ciphertext = EncryptTextBlocks(cipher, text, filling);
        ASSERT_EQ(ciphertext.size(), c.ciphertext_bytes);

        std::string expected_blocks = text;
        // Only a part-filled last block gets a terminator and filling. The loop counts up from
        // 0xA0 in step with CountingFilling, so the two starting values have to change together.
        if (c.length % 16 != 0) {
            expected_blocks += '\0';
            for (std::uint8_t b = 0xA0; expected_blocks.size() < c.ciphertext_bytes; ++b)
                expected_blocks += static_cast<char>(b);
        }
        EXPECT_EQ(Deciphered(cipher, ciphertext), expected_blocks);

        // Starts at 0xA0 again, so EncryptToText must arrive at the same ciphertext as above and
        // its joined lines can be compared with the Base64 of that.
        CountingFilling same_filling;
        const std::string encrypted = EncryptToText(cipher, text, same_filling);
        std::vector<std::size_t> line_lengths;
        std::string joined;
        // Splits at CR LF. For 60 letters the break is found at 80, start moves to 82 and the last
        // pass takes the remaining 8 characters. A break after the last line would show up as an
        // extra length of 0.
        for (std::size_t start = 0;;) {
            const std::size_t end = encrypted.find("\r\n", start);
            line_lengths.push_back((end == std::string::npos ? encrypted.size() : end) - start);
            // On the last line end is npos, so the count is larger than what is left and substr
            // stops at the end of the string.
            joined += encrypted.substr(start, end - start);
            if (end == std::string::npos)
                break;
            start = end + 2;
        }
        EXPECT_EQ(line_lengths, c.line_lengths);
        EXPECT_EQ(joined, EncodeBase64(ciphertext));

        const DecryptedText back = DecryptFromText(cipher, encrypted);
        EXPECT_EQ(back.outcome, DecryptOutcome::Decrypted);
        EXPECT_EQ(back.text, text);
        EXPECT_EQ(DecryptedLengthMessage(back.text.size()),
                  "Decrypted message contains " + std::to_string(c.length) + " characters.");
    }
    // An empty text gives no block at all, not a block holding just a terminator.
    CountingFilling filling;
    EXPECT_EQ(EncryptTextBlocks(cipher, "", filling), "");
}

TEST(TextBlocks, SameTextTwiceDiffersOnlyInTheFilledLastBlock)
{
    TRijndael cipher;
    KeyFromCueText(cipher, "abc210");
    SystemRandomFilling filling;
    const std::string text = TextOfLength(37);
    const std::string first = EncryptTextBlocks(cipher, text, filling);
    const std::string second = EncryptTextBlocks(cipher, text, filling);
    // 37 letters make 48 bytes: two full blocks that depend only on key and text, then 5 letters,
    // the terminator and 10 random bytes. The last blocks would match only if both draws gave the
    // same 10 bytes.
    EXPECT_EQ(first.substr(0, 32), second.substr(0, 32));
    EXPECT_NE(first.substr(32), second.substr(32));
    EXPECT_EQ(CutAtTerminator(Deciphered(cipher, first)), text);
    EXPECT_EQ(CutAtTerminator(Deciphered(cipher, second)), text);

    // With whole blocks there is no room for filling, so nothing random enters and equal texts
    // give equal ciphertexts.
    const std::string whole_blocks = TextOfLength(32);
    EXPECT_EQ(EncryptTextBlocks(cipher, whole_blocks, filling), EncryptTextBlocks(cipher, whole_blocks, filling));
}

TEST(TextEncryption, EveryMethodRestoresTextPastedBackAnyhow)
{
    TRijndael rijndael;
    KeyFromCueText(rijndael, "abc210");
    TTwofish twofish;
    KeyFromCueText(twofish, "abc210");
    TSerpent serpent;
    KeyFromCueText(serpent, "abc210");
    const TBlockCipher128* const ciphers[] = {&rijndael, &twofish, &serpent};
    // These 200 bytes become 208 bytes of ciphertext and 280 Base64 characters on four lines, so
    // the altered line breaks below also fall inside the Base64, not just after it.
    const std::string text = "Zeile eins\r\nline two \xC3\xA9\r\n\ttabbed, and a long line " + TextOfLength(150);
    SystemRandomFilling filling;
    for (const TBlockCipher128* cipher : ciphers) {
        SCOPED_TRACE(cipher->Algorithm());
        const std::string encrypted = EncryptToText(*cipher, text, filling);
        std::string pasted; // LF line breaks, blanks around, a final line break
        for (char c : encrypted) {
            if (c != '\r')
                pasted += c;
        }
        pasted = "  " + pasted + " \n";
        for (const std::string& form : {encrypted, encrypted + "\r\n", pasted}) {
            const DecryptedText back = DecryptFromText(*cipher, form);
            EXPECT_EQ(back.outcome, DecryptOutcome::Decrypted);
            EXPECT_EQ(back.text, text);
        }
    }
}

TEST(TextEncryption, FailuresAreReportedWithTheirMessages)
{
    TRijndael rijndael;
    KeyFromCueText(rijndael, "abc210");
    TTwofish twofish;
    KeyFromCueText(twofish, "abc210");
    TSerpent serpent;
    KeyFromCueText(serpent, "abc210");
    TRijndael other_cues;
    KeyFromCueText(other_cues, "abd210");
    SystemRandomFilling filling;
    // The 47 characters and the terminator fill three blocks exactly, so no random byte enters and
    // the wrong-method and wrong-cues cases give the same result on each run.
    const std::string encrypted = EncryptToText(twofish, "A message long enough for three blocks of text.", filling);

    struct Case {
        const char* what;
        // A reference, so each row uses a cipher keyed above; those objects have to outlive the
        // table.
        const TBlockCipher128& cipher;
        std::string text;
        DecryptOutcome outcome;
        std::string_view message;
    };
    // 15 and 17 bytes lie on either side of one block. The form feed and Latin-1 texts encipher
    // without complaint and are refused only on the way back. The last row joins two separate
    // ciphertexts, which puts a terminator in the first of two blocks, a layout that enciphering
    // one text does not give.
    const Case cases[] = {
        {"empty memo", rijndael, "", DecryptOutcome::Empty, "encrypted message is empty."},
        {"blanks and line breaks", rijndael, " \r\n\t\r\n", DecryptOutcome::Empty, "encrypted message is empty."},
        {"padding only", rijndael, "====", DecryptOutcome::Empty, "encrypted message is empty."},
        {"15 bytes", rijndael, EncodeBase64(std::string(15, 'x')), DecryptOutcome::WrongSize,
         "Wrong size of encrypted message."},
        {"17 bytes", rijndael, EncodeBase64(std::string(17, 'x')), DecryptOutcome::WrongSize,
         "Wrong size of encrypted message."},
        {"other method", serpent, encrypted, DecryptOutcome::NotValid, "Decrypted message does not seem to be valid."},
        {"other cues", other_cues, EncryptToText(rijndael, "A message long enough for three blocks of text.", filling),
         DecryptOutcome::NotValid, "Decrypted message does not seem to be valid."},
        {"form feed in the text", rijndael, EncryptToText(rijndael, "page one\fpage two", filling),
         DecryptOutcome::NotValid, "Decrypted message does not seem to be valid."},
        {"Latin-1 text", rijndael, EncodeBase64(EncryptTextBlocks(rijndael, "caf\xE9", filling)),
         DecryptOutcome::NotValid, "Decrypted message does not seem to be valid."},
        {"terminator before the last block", rijndael,
         EncodeBase64(EncryptTextBlocks(rijndael, "short", filling) +
                      EncryptTextBlocks(rijndael, "sixteen letters!", filling)),
         DecryptOutcome::NotValid, "Decrypted message does not seem to be valid."},
    };
    // A failure must come with an empty text, so no part of a refused message reaches the caller.
    for (const Case& c : cases) {
        const DecryptedText result = DecryptFromText(c.cipher, c.text);
        EXPECT_EQ(result.outcome, c.outcome) << c.what;
        EXPECT_EQ(FailureMessage(result.outcome), c.message) << c.what;
        EXPECT_EQ(result.text, "") << c.what;
    }
    // The same ciphertext opens under its own method, so the refusal under Serpent comes from the
    // method and not from damaged input.
    EXPECT_EQ(DecryptFromText(twofish, encrypted).outcome, DecryptOutcome::Decrypted);
    // This check takes decoded bytes and looks at their number: 32 letters x count as Decrypted
    // although nothing was deciphered.
    EXPECT_EQ(CheckCiphertextLength(""), DecryptOutcome::Empty);
    EXPECT_EQ(CheckCiphertextLength("ABC"), DecryptOutcome::WrongSize);
    EXPECT_EQ(CheckCiphertextLength(std::string(32, 'x')), DecryptOutcome::Decrypted);
    EXPECT_EQ(kPlaintextEmptyMessage, "Input plaintext is empty.");
}

TEST(TextBlocks, CutAtTerminatorKeepsTextUpToTheFirstZero)
{
    using namespace std::string_literals;
    struct Case {
        std::string deciphered;
        std::string kept;
    };
    // Tab, CR and LF are kept, while another control byte before the zero empties the result;
    // after the zero it does not matter. Bytes from 0x7F up pass even where they are not UTF-8.
    // Literals with a zero inside need the s suffix, or the string would end there.
    const Case cases[] = {
        {"", ""},
        {"whole text", "whole text"},
        {"text\0filling\x01"s, "text"},
        {"\0text"s, ""},
        {"tab\tcr\rlf\n\0"s, "tab\tcr\rlf\n"},
        {"\x7F\x80\xFF\0"s, "\x7F\x80\xFF"},
        {"form\ffeed\0"s, ""},
        {"\x01\0"s, ""},
        {"\x0B", ""},
        {"\x1F", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CutAtTerminator(c.deciphered), c.kept);
}

// Every text the check passes comes back whole; every text it refuses does not, and the byte it
// names is the first one that the way back refuses or cuts.
TEST(TextBlocks, FirstUndecryptableByteIsWhereTheRoundTripBreaks)
{
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::string text;
        // Byte offset of the first refused byte. Where it is nullopt, kind is not looked at.
        std::optional<std::size_t> position;
        NonTextByte kind;
    };
    const Case cases[] = {
        {"text with tab, CR LF and UTF-8", "tab\tline\r\nnext \xC3\xA9", std::nullopt, {}},
        {"a full block", "sixteen letters!", std::nullopt, {}},
        {"0 byte", "x\0secret tail"s, 1, NonTextByte::Zero},
        {"0 byte first", "\0x"s, 0, NonTextByte::Zero},
        {"form feed", "page one\fpage two", 8, NonTextByte::Control},
        {"escape", "\x1B[2J", 0, NonTextByte::Control},
        {"Latin-1", "caf\xE9 ok", 3, NonTextByte::NotUtf8},
        {"control before a malformed byte", "a\x01\xFF", 1, NonTextByte::Control},
        {"malformed byte before a control", "a\xFF\x01", 1, NonTextByte::NotUtf8},
        {"binary", "\x89PNG\r\n\x1A\n"s, 0, NonTextByte::NotUtf8},
    };
    TRijndael cipher;
    KeyFromCueText(cipher, "abc210");
    SystemRandomFilling filling;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<UndecryptableByte> found = FirstUndecryptableByte(c.text);
        // An assertion rather than an expectation, because the code below dereferences both
        // optionals once one of them is known to be set.
        ASSERT_EQ(found.has_value(), c.position.has_value());
        const DecryptedText back = DecryptFromText(cipher, EncryptToText(cipher, c.text, filling));
        if (!found) {
            EXPECT_EQ(back.text, c.text);
            continue;
        }
        EXPECT_EQ(found->position, *c.position);
        EXPECT_EQ(found->kind, c.kind);
        EXPECT_NE(back.text, c.text);
        // A zero cuts the text without an error: "x", zero, "secret tail" comes back as "x". The
        // other kinds lose everything. A new Zero row has to keep its zero in the last block,
        // since a terminator in an earlier block empties the result.
        EXPECT_EQ(back.text, c.kind == NonTextByte::Zero ? c.text.substr(0, found->position) : "");
    }
}

TEST(TextBlocks, TextOfDecipheredBlocksTakesOnlyWhatTheLayoutCanHold)
{
    using namespace std::string_literals;
    // 0xA5 cannot start a UTF-8 sequence, so a check that ran on into the filling would refuse
    // good rows. Each substr drops as many bytes as the text and terminator take up: "text" and
    // the zero are 5, leaving 11.
    const std::string filling(16, '\xA5');
    const std::string sixteen = "sixteen letters!";
    struct Case {
        const char* what;
        std::string deciphered;
        std::string kept;
    };
    // The literal is split after \xA9 because a hex escape takes in all hex digits that follow,
    // and the a of "and" is one.
    const Case cases[] = {
        {"nothing", "", ""},
        {"text, terminator, filling", "text\0"s + filling.substr(5), "text"},
        {"one full block, no terminator", sixteen, sixteen},
        {"terminator opens the last block", sixteen + '\0' + filling.substr(1), sixteen},
        {"terminator closes the last block", sixteen + "fifteen letters" + '\0', sixteen + "fifteen letters"},
        {"terminator in an earlier block", "short\0"s + filling.substr(6) + filling, ""},
        {"terminator ends an earlier block", "fifteen letters\0"s + filling, ""},
        {"terminator first", "\0"s + filling.substr(1), ""},
        {"two-byte letter across blocks", "fifteen letters\xC3\xA9" "and more\0"s + filling.substr(10),
         "fifteen letters\xC3\xA9" "and more"},
        {"four-byte letter, then terminator", "\xF0\x9F\x98\x80\0"s + filling.substr(5), "\xF0\x9F\x98\x80"},
        {"Latin-1 byte", "caf\xE9\0"s + filling.substr(5), ""},
        {"lone continuation byte", "\x80\0"s + filling.substr(2), ""},
        {"overlong form", "\xC0\xAF\0"s + filling.substr(3), ""},
        {"surrogate", "\xED\xA0\x80\0"s + filling.substr(4), ""},
        {"above U+10FFFF", "\xF4\x90\x80\x80\0"s + filling.substr(5), ""},
        {"sequence cut by the terminator", "\xE2\x82\0"s + filling.substr(3), ""},
        {"sequence cut by the end", "fifteen letters\xE2", ""},
        {"form feed", "form\ffeed\0"s + filling.substr(10), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextOfDecipheredBlocks(c.deciphered), c.kept) << c.what;
}

TEST(TextEncryption, EveryTextThePageWritesDecryptsUnderEveryMethod)
{
    // The lengths sit at and just below block ends. After 15 letters, the two bytes of the
    // accented letter land at offsets 15 and 16, in different blocks. The empty text is left out,
    // as it comes back as Empty and not as Decrypted.
    const std::string texts[] = {
        "x",
        "\r\n",
        "\r\n\r\n\r\nthree empty lines before",
        "ends with a line break\r\n",
        TextOfLength(15),
        TextOfLength(16),
        TextOfLength(31),
        TextOfLength(32),
        TextOfLength(16 * 16),
        TextOfLength(15) + "\xC3\xA9" + TextOfLength(20),              // a letter across blocks
        TextOfLength(14) + "\xE2\x82\xAC\xF0\x9F\x98\x80" + "!",     // euro sign, emoji across blocks
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xA7\xE3\x81\x99",  // 15 bytes of Japanese
        "\xEF\xBB\xBF" "starts with a byte order mark",
        "tab\tand\r\nCR LF\r\n\r\nand \xC2\xA0no-break space\x7F",
        std::string(16, ' '),
    };
    TRijndael rijndael;
    KeyFromCueText(rijndael, "abc210");
    TTwofish twofish;
    KeyFromCueText(twofish, "abc210");
    TSerpent serpent;
    KeyFromCueText(serpent, "abc210");
    const TBlockCipher128* const ciphers[] = {&rijndael, &twofish, &serpent};
    SystemRandomFilling filling;
    for (const TBlockCipher128* cipher : ciphers) {
        for (const std::string& text : texts) {
            // The filling is random: a few rounds try different bytes after the terminator.
            for (int round = 0; round < 20; ++round) {
                const DecryptedText back = DecryptFromText(*cipher, EncryptToText(*cipher, text, filling));
                ASSERT_EQ(back.outcome, DecryptOutcome::Decrypted) << cipher->Algorithm() << ": " << text;
                ASSERT_EQ(back.text, text) << cipher->Algorithm();
            }
        }
    }
}

TEST(TextEncryption, RandomPastedTextsGiveOneOfTheOutcomes)
{
    // The seed is printed and traced, so a failing run can be repeated by putting its value here.
    const std::uint32_t seed = std::random_device{}();
    std::cout << "random seed: " << seed << '\n';
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    // Mostly Base64 characters with extra padding signs, so many texts decode to something;
    // blanks, control bytes and non-ASCII bytes are mixed in.
    const std::string alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/==== \r\n\t-_.,!\x01\xC3\xA9\xFF";
    std::uniform_int_distribution<std::size_t> length_of(0, 120);
    // Both ends of the range can be drawn, hence the size less one.
    std::uniform_int_distribution<std::size_t> char_of(0, alphabet.size() - 1);
    TSerpent cipher;
    KeyFromCueText(cipher, "abc210");
    int decrypted = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text(length_of(random), '\0');
        for (char& c : text)
            c = alphabet[char_of(random)];
        const DecryptedText result = DecryptFromText(cipher, text);
        // Decoding again here gives a length to hold the reported outcome against, independent of
        // what DecryptFromText concluded.
        const std::size_t decoded = DecodeBase64(text).size();
        switch (result.outcome) {
        case DecryptOutcome::Empty:
            ASSERT_EQ(decoded, 0u) << text;
            break;
        case DecryptOutcome::WrongSize:
            ASSERT_NE(decoded % 16, 0u) << text;
            break;
        case DecryptOutcome::NotValid:
            ASSERT_EQ(decoded % 16, 0u) << text;
            break;
        case DecryptOutcome::Decrypted:
            ++decrypted;
            ASSERT_FALSE(result.text.empty());
            // Text that was accepted once must pass again unchanged. Here the input need not be a
            // whole number of blocks.
            ASSERT_EQ(TextOfDecipheredBlocks(result.text), result.text) << "only text survives";
            break;
        }
        if (result.outcome != DecryptOutcome::Decrypted) {
            ASSERT_EQ(result.text, "");
        }
    }
    // Printed and not checked: how many random texts decipher to text is chance, and none at all
    // is a valid result.
    std::cout << decrypted << " of 3000 random texts happened to decipher to text\n";
}

} // namespace
} // namespace velmoran
