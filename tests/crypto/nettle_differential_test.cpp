// Our ciphers against nettle's, an independent implementation, on random keys and blocks.
//
// Byte orders line up without any conversion: nettle's AES takes key and block bytes in the
// FIPS-197 order, as we do; nettle's Twofish reads key, plaintext and ciphertext as
// little-endian 32-bit words, the designers' convention that our Twofish follows; nettle's
// Serpent also loads each 32-bit word little-endian from bytes 0-3, 4-7, ... of block and key,
// the NESSIE convention of our Serpent.
#include "rijndael.h"
#include "serpent.h"
#include "twofish.h"

#include <gtest/gtest.h>
#include <nettle/cbc.h>
#include <nettle/cfb.h>
#include <nettle/ctr.h>
#include <nettle/nettle-meta.h>

#include <array>
#include <cstdint>
#include <functional>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace velmoran {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A keyed nettle cipher, one context for each direction.
class NettleCipher {
public:
    NettleCipher(const nettle_cipher& meta, const Bytes& key)
        : meta_(meta), encrypt_(meta.context_size), decrypt_(meta.context_size)
    {
        meta.set_encrypt_key(encrypt_.data(), key.data());
        meta.set_decrypt_key(decrypt_.data(), key.data());
    }

    void Encrypt(const std::uint8_t* in, std::uint8_t* out, std::size_t n) const
    {
        meta_.encrypt(encrypt_.data(), n, out, in);
    }
    void Decrypt(const std::uint8_t* in, std::uint8_t* out, std::size_t n) const
    {
        meta_.decrypt(decrypt_.data(), n, out, in);
    }
    const void* EncryptContext() const { return encrypt_.data(); }
    nettle_cipher_func* EncryptFunction() const { return meta_.encrypt; }

private:
    const nettle_cipher& meta_;
    mutable std::vector<std::uint8_t> encrypt_;
    mutable std::vector<std::uint8_t> decrypt_;
};

struct Variant {
    const char* name;
    std::function<std::unique_ptr<TBlockCipher>()> make;
    const nettle_cipher* meta;
};

std::vector<Variant> Variants()
{
    auto rijndael = [] { return std::unique_ptr<TBlockCipher>(std::make_unique<TRijndael>()); };
    auto twofish = [] { return std::unique_ptr<TBlockCipher>(std::make_unique<TTwofish>()); };
    auto serpent = [] { return std::unique_ptr<TBlockCipher>(std::make_unique<TSerpent>()); };
    return {
        {"Rijndael-128", rijndael, &nettle_aes128}, {"Rijndael-192", rijndael, &nettle_aes192},
        {"Rijndael-256", rijndael, &nettle_aes256}, {"Twofish-128", twofish, &nettle_twofish128},
        {"Twofish-192", twofish, &nettle_twofish192}, {"Twofish-256", twofish, &nettle_twofish256},
        {"Serpent-128", serpent, &nettle_serpent128}, {"Serpent-192", serpent, &nettle_serpent192},
        {"Serpent-256", serpent, &nettle_serpent256},
    };
}

class NettleDifferential : public ::testing::Test {
protected:
    std::uint32_t seed = std::random_device{}();
    std::mt19937 rng{seed};

    void SetUp() override { std::cout << "seed " << seed << '\n'; }

    Bytes Random(std::size_t n)
    {
        Bytes bytes(n);
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(rng());
        return bytes;
    }
};

TEST_F(NettleDifferential, BlocksMatchUnderRandomKeys)
{
    SCOPED_TRACE("seed " + std::to_string(seed));
    constexpr int kKeys = 1500;
    constexpr std::size_t kBlocks = 2;
    for (const Variant& v : Variants()) {
        SCOPED_TRACE(v.name);
        auto ours = v.make();
        for (int k = 0; k < kKeys; ++k) {
            const Bytes key = Random(v.meta->key_size);
            ours->Init(key.data(), static_cast<std::uint32_t>(8 * key.size()));
            const NettleCipher theirs(*v.meta, key);
            const Bytes plain = Random(16 * kBlocks);
            Bytes expected(plain.size()), actual(plain.size());
            theirs.Encrypt(plain.data(), expected.data(), plain.size());
            for (std::size_t b = 0; b < plain.size(); b += 16)
                ours->EncryptECB(plain.data() + b, actual.data() + b);
            ASSERT_EQ(actual, expected) << "key " << k;
            for (std::size_t b = 0; b < plain.size(); b += 16)
                ours->DecryptECB(expected.data() + b, actual.data() + b);
            ASSERT_EQ(actual, plain) << "key " << k;
        }
    }
}

// The chaining modes that nettle also offers, from the same IV; 37 bytes end in a partial
// block (CBC takes whole blocks in nettle).
TEST_F(NettleDifferential, ModesMatch)
{
    SCOPED_TRACE("seed " + std::to_string(seed));
    for (const Variant& v : Variants()) {
        SCOPED_TRACE(v.name);
        const Bytes key = Random(v.meta->key_size);
        const NettleCipher theirs(*v.meta, key);
        const Bytes iv = Random(16);
        auto ours = v.make();
        ours->Init(key.data(), static_cast<std::uint32_t>(8 * key.size()), iv.data());
        const Bytes plain = Random(37);
        const void* ctx = theirs.EncryptContext();
        nettle_cipher_func* f = theirs.EncryptFunction();

        struct Case {
            const char* name;
            std::size_t size;
            void (TBlockCipher::*encrypt)(const void*, void*, std::size_t);
            std::function<void(std::uint8_t*, std::uint8_t*, std::size_t, Bytes&)> reference;
        };
        const Case cases[] = {
            {"CBC", 32, &TBlockCipher::EncryptCBC,
             [&](auto* out, auto* in, std::size_t n, Bytes& r) { cbc_encrypt(ctx, f, 16, r.data(), n, out, in); }},
            {"CFB", 37, &TBlockCipher::EncryptCFBBlock,
             [&](auto* out, auto* in, std::size_t n, Bytes& r) { cfb_encrypt(ctx, f, 16, r.data(), n, out, in); }},
            {"CFB8", 37, &TBlockCipher::EncryptCFB8,
             [&](auto* out, auto* in, std::size_t n, Bytes& r) { cfb8_encrypt(ctx, f, 16, r.data(), n, out, in); }},
            {"CTR", 37, &TBlockCipher::EncryptCTR,
             [&](auto* out, auto* in, std::size_t n, Bytes& r) { ctr_crypt(ctx, f, 16, r.data(), n, out, in); }},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Bytes input(plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(c.size));
            Bytes expected(c.size), actual(c.size), register_ = iv;
            c.reference(expected.data(), input.data(), c.size, register_);
            ours->Reset();
            ((*ours).*c.encrypt)(input.data(), actual.data(), c.size);
            EXPECT_EQ(actual, expected);
        }
    }
}

} // namespace
} // namespace velmoran
