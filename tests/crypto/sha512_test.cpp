/*
 * Checks TSha512 against published digests and OpenSSL, then its state rules and its identity.
 * HashWhole passes a message in one Update and HashInPieces cuts it into UpdateText calls, so
 * equal digests show that the cuts do not matter. An object needs Init before updates and Final;
 * after Final or Wipe it needs Init again, and calls out of order must throw EHashError.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <array>
#include <cstdint>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "sha512.h"

namespace velmoran {
namespace {

using Digest = std::array<std::uint8_t, 64>;

// The string serves as a byte container, so the result can be a PublishedVector message. The i + 1
// bound ignores an odd last digit.
std::string FromHex(std::string_view hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

std::string ToHex(const Digest& digest)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (std::uint8_t b : digest) {
        hex.push_back(kDigits[b >> 4]);
        hex.push_back(kDigits[b & 15]);
    }
    return hex;
}

// The length is narrowed to 32 bits for Update, so a message must stay below 4 GiB.
Digest HashWhole(std::string_view message)
{
    TSha512 hash;
    hash.Init();
    hash.Update(message.data(), static_cast<std::uint32_t>(message.size()));
    Digest digest{};
    hash.Final(digest.data());
    return digest;
}

// piece must not be zero, or pos would never advance. substr shortens the last piece: 250 bytes in
// pieces of 100 go in as 100, 100 and 50. An empty message gets no update, just Init and Final.
Digest HashInPieces(std::string_view message, std::size_t piece)
{
    TSha512 hash;
    hash.Init();
    for (std::size_t pos = 0; pos < message.size(); pos += piece)
        hash.UpdateText(message.substr(pos, piece));
    Digest digest{};
    hash.Final(digest.data());
    return digest;
}

Digest OpenSslSha512(std::string_view message)
{
    Digest digest{};
    unsigned int length = 0;
    EVP_Digest(message.data(), message.size(), digest.data(), &length, EVP_sha512(), nullptr);
    return digest;
}

struct PublishedVector {
    const char* source;
    // Raw bytes with their own length: the 128-byte vector contains a zero byte, at which a C
    // string would end.
    std::string message;
    const char* digest_hex;
};

// FIPS 180-2 appendix C examples and the byte-length entries of NIST's SHA512ShortMsg.rsp
// (Len = 888, 896 and 1024 bits) around the point where the length needs a block of its own.
std::vector<PublishedVector> PublishedVectors()
{
    // Padding adds one 0x80 byte and a 16-byte length to fill 128-byte blocks: 111 + 1 + 16 = 128
    // just fits one block, while 112 needs a second.
    return {
        {"FIPS 180-2, empty message", "",
         "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce"
         "47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e"},
        {"FIPS 180-2 C.1, \"abc\"", "abc",
         "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
         "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f"},
        {"FIPS 180-2 C.2, 112 characters",
         "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmno"
         "ijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
         "8e959b75dae313da8cf4f72814fc143f8f7779c6eb9f7fa17299aeadb6889018"
         "501d289e4900f7e4331b99dec4b5433ac7d329eeb6dd26545e96e55b874be909"},
        {"FIPS 180-2 C.3, one million 'a'", std::string(1000000, 'a'),
         "e718483d0ce769644e2e42c7bc15b4638e1f98b13b2044285632a803afa973eb"
         "de0ff244877ea60a4cb0432ce577c31beb009c5c2c49aa2e4eadb217ad8cc09b"},
        {"SHA512ShortMsg Len = 888 (111 bytes)",
         FromHex("324533e685f1852e358eea8ea8b81c288b3f3beb1f2bc2b8d3fdbac318382e3d"
                 "7120de30c9c237aa0a34831deb1e5e060a7969cd3a9742ec1e64b354f7eb290c"
                 "ba1c681c66cc7ea994fdf5614f604d1a2718aab581c1c94931b1387e4b7dc736"
                 "35bf3a7301174075fa70a9227d85d3"),
         "3b26c5170729d0814153becb95f1b65cd42f9a6d0649d914e4f69d938b5e9dc0"
         "41cd0f5c8da0b484d7c7bc7b1bdefb08fe8b1bfedc81109345bc9e9a399feedf"},
        {"SHA512ShortMsg Len = 896 (112 bytes)",
         FromHex("518985977ee21d2bf622a20567124fcbf11c72df805365835ab3c041f4a9cd8a"
                 "0ad63c9dee1018aa21a9fa3720f47dc48006f1aa3dba544950f87e627f369bc2"
                 "793ede21223274492cceb77be7eea50e5a509059929a16d33a9f54796cde5770"
                 "c74bd3ecc25318503f1a41976407aff2"),
         "c00926a374cde55b8fbd77f50da1363da19744d3f464e07ce31794c5a61b6f9c"
         "85689fa1cfe136553527fd876be91673c2cac2dd157b2defea360851b6d92cf4"},
        {"SHA512ShortMsg Len = 1024 (128 bytes)",
         FromHex("fd2203e467574e834ab07c9097ae164532f24be1eb5d88f1af7748ceff0d2c67"
                 "a21f4e4097f9d3bb4e9fbf97186e0db6db0100230a52b453d421f8ab9c9a6043"
                 "aa3295ea20d2f06a2f37470d8a99075f1b8a8336f6228cf08b5942fc1fb4299c"
                 "7d2480e8e82bce175540bdfad7752bc95b577f229515394f3ae5cec870a4b2f8"),
         "a21b1077d52b27ac545af63b32746c6e3c51cb0cb9f281eb9f3580a6d4996d5c"
         "9917d2a6e484627a9d5a06fa1b25327a9d710e027387fc3e07d7c4d14c6086cc"},
    };
}

TEST(Sha512, PublishedDigestsFedWholeAndByteByByte)
{
    for (const PublishedVector& v : PublishedVectors()) {
        SCOPED_TRACE(v.source);
        EXPECT_EQ(ToHex(HashWhole(v.message)), v.digest_hex);
        // A million single-byte updates add nothing the 1000-byte pieces do not already cover.
        const std::size_t piece = v.message.size() > 1000 ? 1000 : 1;
        // 1000 = 7 * 128 + 104, so these pieces end inside a block and leave a remainder to carry
        // into the next update.
        EXPECT_EQ(ToHex(HashInPieces(v.message, piece)), v.digest_hex);
    }
}

TEST(Sha512, BlockBoundaryLengthsAgreeWithOpenSsl)
{
    // 127 fills the first block but for the 0x80 byte; 129 spills one byte into a second block.
    for (std::size_t length : {111u, 112u, 127u, 128u, 129u, 239u, 240u, 255u, 256u, 257u}) {
        // 239 and 240 repeat the padding edge one block later: 239 + 1 + 16 = 256 fills two
        // blocks, and 240 takes a third.
        SCOPED_TRACE(length);
        std::string message(length, '\0');
        // The pattern wraps at 256 (byte 36 is 255, byte 37 is 6) and repeats only after 256
        // bytes, so the first two blocks differ and swapping them would show.
        for (std::size_t i = 0; i < length; ++i)
            message[i] = static_cast<char>(i * 7 + 3);
        const Digest expected = OpenSslSha512(message);
        EXPECT_EQ(HashWhole(message), expected);
        EXPECT_EQ(HashInPieces(message, 1), expected);
    }
}

TEST(Sha512, RandomMessagesAgreeWithOpenSsl)
{
    const std::uint32_t seed = std::random_device{}();
    // Printed on passing runs too; the trace below repeats it beside a failure, so that the
    // messages can be generated again.
    std::cout << "random seed: " << seed << '\n';
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    // Length 0 is included, which tests Final straight after Init.
    std::uniform_int_distribution<std::size_t> length_of(0, 1000);
    std::uniform_int_distribution<int> byte_of(0, 255);
    for (int round = 0; round < 300; ++round) {
        std::string message(length_of(random), '\0');
        for (char& c : message)
            c = static_cast<char>(byte_of(random));
        // Pieces run from one byte to more than two blocks (300 > 256), so updates may stay within
        // a block, complete one or span several.
        const std::size_t piece = std::uniform_int_distribution<std::size_t>(1, 300)(random);
        ASSERT_EQ(HashInPieces(message, piece), OpenSslSha512(message))
            << "length " << message.size() << ", pieces of " << piece;
    }
}

TEST(Sha512, InitRestartsAMessage)
{
    // No Final comes between the two Init calls, so the nine bytes of "discarded" are still
    // pending and must leave no trace in the digest.
    TSha512 hash;
    hash.Init();
    hash.UpdateText("discarded");
    hash.Init();
    hash.UpdateText("abc");
    Digest digest{};
    hash.Final(digest.data());
    EXPECT_EQ(digest, HashWhole("abc"));
}

TEST(Sha512, UseOutsideInitAndFinalIsRefused)
{
    // Fails if the call returns normally, and checks the message text as well as the type. An
    // exception of another type is not caught here and fails the test through gtest.
    const auto expect_not_initialized = [](auto&& call) {
        try {
            call();
            ADD_FAILURE() << "no EHashError";
        } catch (const EHashError& e) {
            EXPECT_STREQ(e.what(), "Hash not initialized");
        }
    };
    Digest digest{};
    TSha512 fresh;
    EXPECT_FALSE(fresh.Ready());
    expect_not_initialized([&] { fresh.Update("x", 1); });
    // Even an update without bytes is refused, so the state check cannot depend on there being
    // data.
    expect_not_initialized([&] { fresh.UpdateText(""); });
    expect_not_initialized([&] { fresh.Final(digest.data()); });

    TSha512 finished;
    finished.Init();
    EXPECT_TRUE(finished.Ready());
    finished.Final(digest.data());
    EXPECT_FALSE(finished.Ready());
    // digest still holds the result of the first Final. Filling it with 0xEE makes a write visible
    // even if the second Final produced the same bytes again.
    Digest untouched{};
    untouched.fill(0xEE);
    digest = untouched;
    expect_not_initialized([&] { finished.Final(digest.data()); });
    EXPECT_EQ(digest, untouched) << "a refused Final writes nothing";

    TSha512 wiped;
    wiped.Init();
    // Wipe also ends the initialized state, with no Final needed.
    wiped.Wipe();
    expect_not_initialized([&] { wiped.Update("x", 1); });
}

TEST(Sha512, IdentityIsFixedWhateverIsWritten)
{
    // These are static and need no object; the instance getters below must report the same values.
    EXPECT_EQ(TSha512::AlgorithmId(), 30);
    EXPECT_EQ(TSha512::AlgorithmName(), "SHA512");
    EXPECT_EQ(TSha512::DigestBits(), 512);
    EXPECT_TRUE(TSha512::RunSelfTest());

    TSha512 hash;
    hash.SetId(1);
    hash.SetAlgorithm("MD5");
    hash.SetHashSize(128);
    // Reading through the base reference shows that the getters dispatch to TSha512: THash's own
    // Id is -1, as the next test checks, not 30.
    const THash& as_base = hash;
    EXPECT_EQ(as_base.Id(), 30);
    EXPECT_EQ(as_base.Algorithm(), "SHA512");
    EXPECT_EQ(as_base.HashSize(), 512);
}

TEST(Sha512, AbstractHashHasNeutralDefaults)
{
    // BareHash overrides nothing, so the values below come from THash itself. Its Init leaves
    // Ready false, so a derived hash has to provide its own readiness.
    struct BareHash : THash {};
    BareHash bare;
    EXPECT_EQ(bare.Id(), -1);
    EXPECT_EQ(bare.Algorithm(), "");
    EXPECT_EQ(bare.HashSize(), -1);
    EXPECT_FALSE(BareHash::RunSelfTest());
    bare.Init();
    EXPECT_FALSE(bare.Ready());
}

} // namespace
} // namespace velmoran
