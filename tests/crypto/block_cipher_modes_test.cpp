// The framework's behaviour, the same for every cipher: key-size rules, the ready state, the
// IV, the five chaining modes with their partial-block rule, and the text operations.
#include "base64.h"
#include "rijndael.h"
#include "serpent.h"
#include "twofish.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <algorithm>
#include <string>
#include <vector>

namespace velmoran {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Block = std::array<std::uint8_t, 16>;
using ModeOperation = void (TBlockCipher::*)(const void*, void*, std::size_t);

// Ties a mode's enum value to the two member functions that carry it out, so a test can call an
// operation directly and compare it with what Encrypt and Decrypt choose after SetCipherMode.
struct ModeOperations {
    TCipherMode mode;
    const char* name;
    ModeOperation encrypt;
    ModeOperation decrypt;
};

// A row must hold the operations of its own mode, since EncryptAndDecryptFollowTheMode takes its
// expected bytes from them. ECB has no row because EncryptECB takes one block and no size, which
// does not fit ModeOperation.
const ModeOperations kModes[] = {
    {TCipherMode::cmCBC, "CBC", &TBlockCipher::EncryptCBC, &TBlockCipher::DecryptCBC},
    {TCipherMode::cmCFB8bit, "CFB8", &TBlockCipher::EncryptCFB8, &TBlockCipher::DecryptCFB8},
    {TCipherMode::cmCFBblock, "CFBblock", &TBlockCipher::EncryptCFBBlock, &TBlockCipher::DecryptCFBBlock},
    {TCipherMode::cmOFB, "OFB", &TBlockCipher::EncryptOFB, &TBlockCipher::DecryptOFB},
    {TCipherMode::cmCTR, "CTR", &TBlockCipher::EncryptCTR, &TBlockCipher::DecryptCTR},
};

// 32 bytes serve the longest key accepted here, 256 bits; a 128-bit Init uses the first 16.
const std::uint8_t kKey[32] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                               17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};

// The factor 7 is odd, so the bytes repeat only after 256 places and the blocks of a short text
// differ from one another. Pattern(3) gives 3, 10, 17.
Bytes Pattern(std::size_t n)
{
    Bytes bytes(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<std::uint8_t>(7 * i + 3);
    return bytes;
}

// GoogleTest builds a new fixture for each test, so the cipher starts without a key. The base
// class depends on the template parameter, which is why the test bodies reach its members through
// this->.
template <class Cipher>
class BlockCipherFramework : public ::testing::Test {
protected:
    Cipher cipher;

    void InitWithKey() { cipher.Init(kKey, 128); }

    // The reference for expected values worked out by hand. It must leave the chain value alone:
    // CounterCarriesAndWraps calls it between the CTR run and the check of the counter.
    Block EncryptBlock(const Block& in)
    {
        Block out;
        cipher.EncryptECB(in.data(), out.data());
        return out;
    }

    Block ChainValue()
    {
        Block cv;
        cipher.GetChainValue(cv.data());
        return cv;
    }
};

using Ciphers = ::testing::Types<TRijndael, TTwofish, TSerpent>;
TYPED_TEST_SUITE(BlockCipherFramework, Ciphers);

// An exception of another type is not caught here and fails the whole test, while a missing one is
// recorded and the checks after it still run.
template <class F>
void ExpectNotInitialized(F operation)
{
    try {
        operation();
        ADD_FAILURE() << "no exception";
    } catch (const EBlockCipherError& e) {
        EXPECT_STREQ(e.what(), "Cipher not initialized");
    }
}

TYPED_TEST(BlockCipherFramework, RefusesWorkWithoutKey)
{
    auto& c = this->cipher;
    for (int pass = 0; pass < 2; ++pass) {
        Block block{};
        Bytes data(20);
        ExpectNotInitialized([&] { c.EncryptECB(block.data(), block.data()); });
        ExpectNotInitialized([&] { c.DecryptECB(block.data(), block.data()); });
        ExpectNotInitialized([&] { c.Reset(); });
        ExpectNotInitialized([&] { c.SetIV(block.data()); });
        ExpectNotInitialized([&] { c.GetChainValue(block.data()); });
        ExpectNotInitialized([&] { c.Encrypt(data.data(), data.data(), data.size()); });
        ExpectNotInitialized([&] { c.EncryptText("abc"); });
        for (const auto& m : kModes) {
            // The member access m.encrypt binds before .*, but the call binds tighter still, so
            // the parentheses around c.*m.encrypt are required.
            ExpectNotInitialized([&] { (c.*m.encrypt)(data.data(), data.data(), data.size()); });
            ExpectNotInitialized([&] { (c.*m.decrypt)(data.data(), data.data(), data.size()); });
        }
        // The second pass: a key that was set and wiped again.
        this->InitWithKey();
        c.Wipe();
    }
}

TYPED_TEST(BlockCipherFramework, ChecksKeySize)
{
    auto& c = this->cipher;
    // 260 and 4096 bits ask for more than the 32 bytes of kKey, so the size has to be refused
    // before the key is read.
    for (std::uint32_t bits : {0u, 62u, 260u, 4096u}) {
        // A valid key is set anew for each size; otherwise the check after the refusal would find
        // no key to lose.
        this->InitWithKey();
        try {
            c.Init(kKey, bits);
            ADD_FAILURE() << bits << " bits accepted";
        } catch (const ECipherError& e) {
            EXPECT_STREQ(e.what(), "Invalid key size");
        }
        // The old key is gone, not kept.
        ExpectNotInitialized([&] { c.Reset(); });
    }
    // Sizes go in steps of 4 bits, not of whole bytes: 60 bits is seven and a half bytes and
    // passes, where 62 is refused above.
    for (std::uint32_t bits : {4u, 60u, 64u, 96u, 128u, 136u, 160u, 192u, 200u, 256u})
        EXPECT_NO_THROW(c.Init(kKey, bits)) << bits << " bits";
}

TYPED_TEST(BlockCipherFramework, IvIsEncryptedZeroBlockUnlessGiven)
{
    this->InitWithKey();
    EXPECT_EQ(this->ChainValue(), this->EncryptBlock(Block{}));

    const Block iv = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6};
    this->cipher.Init(kKey, 128, iv.data());
    EXPECT_EQ(this->ChainValue(), iv);

    Bytes data = Pattern(16);
    this->cipher.EncryptCFBBlock(data.data(), data.data(), data.size());
    // Shows that the chain has moved on; without this the check after Reset would prove nothing.
    EXPECT_NE(this->ChainValue(), iv);
    this->cipher.Reset();
    EXPECT_EQ(this->ChainValue(), iv);
    // A zero block given as IV is taken as it is, unlike a missing IV, which becomes the encrypted
    // zero block. SetIV also takes effect without a Reset.
    const Block other{};
    this->cipher.SetIV(other.data());
    EXPECT_EQ(this->ChainValue(), other);
}

TYPED_TEST(BlockCipherFramework, EveryModeRoundTripsInAndOutOfPlace)
{
    auto& c = this->cipher;
    this->InitWithKey();
    for (const auto& m : kModes) {
        // Nothing, less than a block, exactly one, and one or two blocks with a tail of a single
        // byte.
        for (std::size_t size : {0u, 1u, 15u, 16u, 17u, 33u}) {
            SCOPED_TRACE(std::string(m.name) + ", " + std::to_string(size) + " bytes");
            const Bytes plain = Pattern(size);
            Bytes cipherText(size);
            // Each run moves the chain value, so every operation has to start again from the same
            // IV to be comparable.
            c.Reset();
            (c.*m.encrypt)(plain.data(), cipherText.data(), size);
            // Shorter outputs may equal the input by chance, one byte once in 256 keys or so, and
            // an empty one always does.
            if (size >= 16) {
                EXPECT_NE(cipherText, plain);
            }

            Bytes inPlace = plain;
            c.Reset();
            (c.*m.encrypt)(inPlace.data(), inPlace.data(), size);
            EXPECT_EQ(inPlace, cipherText);

            Bytes decrypted(size);
            c.Reset();
            (c.*m.decrypt)(cipherText.data(), decrypted.data(), size);
            EXPECT_EQ(decrypted, plain);
            // In place, the plaintext covers ciphertext that CBC and CFB still need for the
            // following bytes, so an operation has to keep it before writing.
            c.Reset();
            (c.*m.decrypt)(inPlace.data(), inPlace.data(), size);
            EXPECT_EQ(inPlace, plain);
        }
    }
}

TYPED_TEST(BlockCipherFramework, EncryptAndDecryptFollowTheMode)
{
    auto& c = this->cipher;
    this->InitWithKey();
    // Two whole blocks and a tail of 8 bytes, so the dispatch is compared on both.
    const Bytes plain = Pattern(40);
    for (const auto& m : kModes) {
        SCOPED_TRACE(m.name);
        c.SetCipherMode(m.mode);
        Bytes expected(plain.size()), actual(plain.size());
        c.Reset();
        (c.*m.encrypt)(plain.data(), expected.data(), plain.size());
        c.Reset();
        c.Encrypt(plain.data(), actual.data(), plain.size());
        EXPECT_EQ(actual, expected);
        c.Reset();
        c.Decrypt(expected.data(), actual.data(), expected.size());
        EXPECT_EQ(actual, plain);
    }
}

TYPED_TEST(BlockCipherFramework, CbcFirstBlockAndPartialTail)
{
    auto& c = this->cipher;
    const Block iv = {0xA0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0xAF};
    c.Init(kKey, 128, iv.data());
    const Bytes plain = Pattern(20);
    Bytes out(plain.size());
    c.EncryptCBC(plain.data(), out.data(), plain.size());

    // CBC mixes the IV in before encrypting: the first byte is 3 ^ 0xA0 = 0xA3.
    Block mixed;
    for (int i = 0; i < 16; ++i)
        mixed[i] = static_cast<std::uint8_t>(plain[i] ^ iv[i]);
    const Block first = this->EncryptBlock(mixed);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), out.begin()));
    // The 4-byte tail is the CFB step on the last ciphertext block, not ciphertext stealing.
    const Block pad = this->EncryptBlock(first);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(out[16 + i], plain[16 + i] ^ pad[i]);
    // After a tail the chain holds the whole encrypted block, not a mix with the 4 tail bytes.
    EXPECT_EQ(this->ChainValue(), pad);
}

TYPED_TEST(BlockCipherFramework, CounterCarriesAndWraps)
{
    auto& c = this->cipher;
    this->InitWithKey();
    struct Step {
        Block before;
        Block after;
    };
    // The counter is big-endian over all 16 bytes: a last pair FF FF becomes 00 00 and carries 1
    // into the byte before, and a block full of FF wraps to zero.
    const Step steps[] = {
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x41}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x42}},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {}},
    };
    for (const auto& s : steps) {
        c.SetIV(s.before.data());
        Block data{};
        // Five bytes use up a whole counter value. As the data is zero, the output is the key
        // stream itself, the encrypted counter from before the step.
        c.EncryptCTR(data.data(), data.data(), 5);
        EXPECT_EQ(data[0], this->EncryptBlock(s.before)[0]);
        EXPECT_EQ(this->ChainValue(), s.after);
    }
}

TYPED_TEST(BlockCipherFramework, TextIsCfb8WhateverTheModeAndTheChainRunsOn)
{
    auto& c = this->cipher;
    this->InitWithKey();
    const std::string first = "Meet me at the old mill\r\n";
    // The length is given because the text holds a zero byte, at which a plain C string would end.
    const std::string second = std::string("at dawn\0!", 9);

    // One CFB8 run over both texts joined. The cut after 25 bytes falls inside a block, so the
    // second text matches only if the chain runs on between the calls.
    std::string expected = first + second;
    c.EncryptCFB8(expected.data(), expected.data(), expected.size());

    for (const auto& m : kModes) {
        SCOPED_TRACE(m.name);
        c.SetCipherMode(m.mode);
        c.Reset();
        const std::string a = c.EncryptText(first);
        const std::string b = c.EncryptText(second);
        // Each call encodes its own bytes: 25 leave one over after groups of three, so the first
        // result ends in "==" and the two cannot be compared as one encoded string.
        EXPECT_EQ(a, EncodeBase64(expected.substr(0, first.size())));
        EXPECT_EQ(b, EncodeBase64(expected.substr(first.size())));
        c.Reset();
        // The texts must be deciphered in the order they were enciphered, with no Reset between
        // them.
        EXPECT_EQ(c.DecryptText(a), first);
        EXPECT_EQ(c.DecryptText(b), second);
    }
}

} // namespace
} // namespace velmoran
