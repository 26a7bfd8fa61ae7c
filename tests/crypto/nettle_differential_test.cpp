// Our ciphers against nettle's, an independent implementation, on random keys and blocks, on
// every path a block can take (each Rijndael engine, one block per call or in groups).
//
// Byte orders line up without any conversion: nettle's AES takes key and block bytes in the
// FIPS-197 order, as we do; nettle's Twofish reads key, plaintext and ciphertext as
// little-endian 32-bit words, the designers' convention that our Twofish follows; nettle's
// Serpent also loads each 32-bit word little-endian from bytes 0-3, 4-7, ... of block and key,
// the NESSIE convention of our Serpent.
#include "cipher_paths.h"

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

using test::CipherKind;
using test::CipherPath;

struct Variant {
    CipherPath path;
    std::uint32_t keyBits;

    const nettle_cipher& Meta() const
    {
        const nettle_cipher* metas[3][3] = {
            {&nettle_aes128, &nettle_aes192, &nettle_aes256},
            {&nettle_twofish128, &nettle_twofish192, &nettle_twofish256},
            {&nettle_serpent128, &nettle_serpent192, &nettle_serpent256},
        };
        return *metas[static_cast<int>(path.kind)][(keyBits - 128) / 64];
    }
};

std::vector<Variant> Variants()
{
    std::vector<Variant> variants;
    for (const CipherPath& path : test::AllCipherPaths()) {
        for (std::uint32_t bits : {128u, 192u, 256u})
            variants.push_back({path, bits});
    }
    return variants;
}

void PrintTo(const Variant& variant, std::ostream* out)
{
    *out << variant.path.Name() << ", " << variant.keyBits << "-bit key";
}

std::string VariantName(const ::testing::TestParamInfo<Variant>& info)
{
    return info.param.path.Name() + "_" + std::to_string(info.param.keyBits);
}

class NettleDifferential : public ::testing::TestWithParam<Variant> {
protected:
    std::uint32_t seed = std::random_device{}();
    std::mt19937 rng{seed};

    void SetUp() override
    {
        if (!GetParam().path.Available())
            GTEST_SKIP() << "this processor has no AES instructions";
        std::cout << "seed " << seed << '\n';
    }

    Bytes Random(std::size_t n)
    {
        Bytes bytes(n);
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(rng());
        return bytes;
    }
};

// Calls of 1 to 9 blocks, in and out of place.
TEST_P(NettleDifferential, BlocksMatchUnderRandomKeys)
{
    SCOPED_TRACE("seed " + std::to_string(seed));
    constexpr int kKeys = 500;
    const nettle_cipher& meta = GetParam().Meta();
    auto ours = GetParam().path.Make();
    for (int k = 0; k < kKeys; ++k) {
        const Bytes key = Random(meta.key_size);
        ours->Init(key.data(), GetParam().keyBits);
        const NettleCipher theirs(meta, key);
        const std::size_t blocks = 1 + rng() % 9;
        const Bytes plain = Random(16 * blocks);
        Bytes expected(plain.size()), actual(plain.size());
        theirs.Encrypt(plain.data(), expected.data(), plain.size());
        ours->EncryptECBBlocks(plain.data(), actual.data(), blocks);
        ASSERT_EQ(actual, expected) << "key " << k << ", " << blocks << " blocks";
        ours->DecryptECBBlocks(actual.data(), actual.data(), blocks);
        ASSERT_EQ(actual, plain) << "key " << k << ", " << blocks << " blocks";
    }
}


// The chaining modes that nettle also offers, from the same IV, both ways: ours must encipher
// as nettle does and decipher nettle's result back. 37 bytes end in a partial block; 645 bytes
// take more blocks than the modes hand to the cipher at once (CBC takes whole blocks in nettle).
TEST_P(NettleDifferential, ModesMatch)
{
    SCOPED_TRACE("seed " + std::to_string(seed));
    const nettle_cipher& meta = GetParam().Meta();
    const Bytes key = Random(meta.key_size);
    const NettleCipher theirs(meta, key);
    const Bytes iv = Random(16);
    auto ours = GetParam().path.Make();
    ours->Init(key.data(), GetParam().keyBits, iv.data());
    const void* ctx = theirs.EncryptContext();
    nettle_cipher_func* f = theirs.EncryptFunction();

    using Operation = void (TBlockCipher::*)(const void*, void*, std::size_t);
    struct Case {
        const char* name;
        std::size_t shortSize, longSize;
        Operation encrypt, decrypt;
        std::function<void(std::uint8_t*, const std::uint8_t*, std::size_t, Bytes&)> reference;
    };
    const Case cases[] = {
        {"CBC", 32, 640, &TBlockCipher::EncryptCBC, &TBlockCipher::DecryptCBC,
         [&](auto* out, auto* in, std::size_t n, Bytes& r) { cbc_encrypt(ctx, f, 16, r.data(), n, out, in); }},
        {"CFB", 37, 645, &TBlockCipher::EncryptCFBBlock, &TBlockCipher::DecryptCFBBlock,
         [&](auto* out, auto* in, std::size_t n, Bytes& r) { cfb_encrypt(ctx, f, 16, r.data(), n, out, in); }},
        {"CFB8", 37, 645, &TBlockCipher::EncryptCFB8, &TBlockCipher::DecryptCFB8,
         [&](auto* out, auto* in, std::size_t n, Bytes& r) { cfb8_encrypt(ctx, f, 16, r.data(), n, out, in); }},
        {"CTR", 37, 645, &TBlockCipher::EncryptCTR, &TBlockCipher::DecryptCTR,
         [&](auto* out, auto* in, std::size_t n, Bytes& r) { ctr_crypt(ctx, f, 16, r.data(), n, out, in); }},
    };
    for (const Case& c : cases) {
        for (std::size_t size : {c.shortSize, c.longSize}) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(size) + " bytes");
            const Bytes input = Random(size);
            Bytes expected(size), actual(size), register_ = iv;
            c.reference(expected.data(), input.data(), size, register_);
            ours->Reset();
            ((*ours).*c.encrypt)(input.data(), actual.data(), size);
            EXPECT_EQ(actual, expected);
            ours->Reset();
            ((*ours).*c.decrypt)(expected.data(), actual.data(), size);
            EXPECT_EQ(actual, input);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPath, NettleDifferential, ::testing::ValuesIn(Variants()), VariantName);

} // namespace
} // namespace velmoran
