#include "serpent.h"

#include "hex_literal.h"
#include "known_answer_self_test.h"
#include "secure_wipe.h"
#include "serpent_sboxes.h"

#include <array>
#include <bit>
#include <cstring>

namespace velmoran {
namespace {

using serpent::Words;

constexpr std::uint32_t kGoldenRatio = 0x9e3779b9;

inline std::uint32_t LoadLittleEndian(const std::uint8_t* p) noexcept
{
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}

inline void StoreLittleEndian(std::uint32_t w, std::uint8_t* p) noexcept
{
    p[0] = static_cast<std::uint8_t>(w);
    p[1] = static_cast<std::uint8_t>(w >> 8);
    p[2] = static_cast<std::uint8_t>(w >> 16);
    p[3] = static_cast<std::uint8_t>(w >> 24);
}

inline void XorKey(Words& x, const std::uint32_t* k) noexcept
{
    x.r0 ^= k[0];
    x.r1 ^= k[1];
    x.r2 ^= k[2];
    x.r3 ^= k[3];
}

// The linear transformation followed by the next round key,
//   x0 <<<= 13; x2 <<<= 3; x1 ^= x0 ^ x2; x3 ^= x2 ^ (x0 << 3); x1 <<<= 1; x3 <<<= 7;
//   x0 ^= x1 ^ x3; x2 ^= x3 ^ (x1 << 7); x0 <<<= 5; x2 <<<= 22; x ^= k,
// with the rotations distributed over their terms, so that the next round's words depend on
// shorter chains of operations: one block leaves the processor little else to overlap.
// (x0 << 3) <<< 7 is x0 <<< 10 with bits 7 to 9 cleared.
inline void TransformAndXorKey(Words& x, const std::uint32_t* k) noexcept
{
    const std::uint32_t x1 = (std::rotl(x.r1, 1) ^ std::rotl(x.r0, 14)) ^ std::rotl(x.r2, 4);
    const std::uint32_t x3 = (std::rotl(x.r3, 7) ^ std::rotl(x.r2, 10)) ^ (std::rotl(x.r0, 23) & 0xFFFFFC7Fu);
    const std::uint32_t early0 = std::rotl(x.r0, 18) ^ k[0];
    const std::uint32_t early2 = std::rotl(x.r2, 25) ^ k[2];
    x.r0 = early0 ^ std::rotl(x1 ^ x3, 5);
    x.r1 = x1 ^ k[1];
    x.r2 = early2 ^ std::rotl(x3 ^ (x1 << 7), 22);
    x.r3 = x3 ^ k[3];
}

inline void InverseTransform(Words& x) noexcept
{
    x.r2 = std::rotr(x.r2, 22);
    x.r0 = std::rotr(x.r0, 5);
    x.r2 ^= x.r3 ^ (x.r1 << 7);
    x.r0 ^= x.r1 ^ x.r3;
    x.r3 = std::rotr(x.r3, 7);
    x.r1 = std::rotr(x.r1, 1);
    x.r3 ^= x.r2 ^ (x.r0 << 3);
    x.r1 ^= x.r0 ^ x.r2;
    x.r2 = std::rotr(x.r2, 3);
    x.r0 = std::rotr(x.r0, 13);
}

inline Words Load(const void* block) noexcept
{
    const auto* in = static_cast<const std::uint8_t*>(block);
    return {LoadLittleEndian(in), LoadLittleEndian(in + 4), LoadLittleEndian(in + 8), LoadLittleEndian(in + 12)};
}

inline void Store(const Words& x, void* block) noexcept
{
    auto* out = static_cast<std::uint8_t*>(block);
    StoreLittleEndian(x.r0, out);
    StoreLittleEndian(x.r1, out + 4);
    StoreLittleEndian(x.r2, out + 8);
    StoreLittleEndian(x.r3, out + 12);
}

// On x86-64 a second copy of the block functions is built for processors with AVX2, BMI1 and
// BMI2, whose three-operand logic and rotate instructions save most register copies; the
// loader picks the one the processor can run.
#if defined(__x86_64__)
__attribute__((target_clones("arch=x86-64-v3", "default")))
#endif
void EncryptBlock(const std::uint32_t* keys, const void* in_block, void* out_block) noexcept
{
    Words x = Load(in_block);
    XorKey(x, keys);
    for (int group = 0; group < 4; ++group) {
        const std::uint32_t* k = keys + 32 * group;
        serpent::S0(x);
        TransformAndXorKey(x, k + 4);
        serpent::S1(x);
        TransformAndXorKey(x, k + 8);
        serpent::S2(x);
        TransformAndXorKey(x, k + 12);
        serpent::S3(x);
        TransformAndXorKey(x, k + 16);
        serpent::S4(x);
        TransformAndXorKey(x, k + 20);
        serpent::S5(x);
        TransformAndXorKey(x, k + 24);
        serpent::S6(x);
        TransformAndXorKey(x, k + 28);
        serpent::S7(x);
        if (group < 3)
            TransformAndXorKey(x, k + 32);
    }
    XorKey(x, keys + 128);
    Store(x, out_block);
}

#if defined(__x86_64__)
__attribute__((target_clones("arch=x86-64-v3", "default")))
#endif
void DecryptBlock(const std::uint32_t* keys, const void* in_block, void* out_block) noexcept
{
    Words x = Load(in_block);
    XorKey(x, keys + 128);
    for (int group = 3; group >= 0; --group) {
        const std::uint32_t* k = keys + 32 * group;
        if (group < 3)
            InverseTransform(x);
        serpent::InverseS7(x);
        XorKey(x, k + 28);
        InverseTransform(x);
        serpent::InverseS6(x);
        XorKey(x, k + 24);
        InverseTransform(x);
        serpent::InverseS5(x);
        XorKey(x, k + 20);
        InverseTransform(x);
        serpent::InverseS4(x);
        XorKey(x, k + 16);
        InverseTransform(x);
        serpent::InverseS3(x);
        XorKey(x, k + 12);
        InverseTransform(x);
        serpent::InverseS2(x);
        XorKey(x, k + 8);
        InverseTransform(x);
        serpent::InverseS1(x);
        XorKey(x, k + 4);
        InverseTransform(x);
        serpent::InverseS0(x);
        XorKey(x, k);
    }
    Store(x, out_block);
}

} // namespace

TSerpent::~TSerpent()
{
    SecureWipe(SerpentKeys, sizeof SerpentKeys);
}

void TSerpent::Wipe()
{
    SecureWipe(SerpentKeys, sizeof SerpentKeys);
    TBlockCipher128::Wipe();
}

void TSerpent::ExpandKey(const void* key, std::uint32_t size_bits)
{
    // w[0..7] are the prekey words w(-8)..w(-1) of the key schedule.
    std::uint32_t w[140] = {};
    std::uint8_t padded[32] = {};
    std::memcpy(padded, key, size_bits / 8);
    for (int i = 0; i < 8; ++i)
        w[i] = LoadLittleEndian(padded + 4 * i);
    if (size_bits < 256) {
        const std::uint32_t marker = std::uint32_t{1} << (size_bits % 32);
        std::uint32_t& word = w[size_bits / 32];
        word = (word & (marker - 1)) | marker;
    }
    for (std::uint32_t i = 8; i < 140; ++i)
        w[i] = std::rotl(w[i - 8] ^ w[i - 5] ^ w[i - 3] ^ w[i - 1] ^ kGoldenRatio ^ (i - 8), 11);
    for (int j = 0; j < 33; ++j) {
        Words x{w[8 + 4 * j], w[9 + 4 * j], w[10 + 4 * j], w[11 + 4 * j]};
        serpent::ApplySBox((3 - j) & 7, x);
        std::uint32_t* k = SerpentKeys + 4 * j;
        k[0] = x.r0;
        k[1] = x.r1;
        k[2] = x.r2;
        k[3] = x.r3;
        SecureWipe(&x, sizeof x);
    }
    SecureWipe(w, sizeof w);
    SecureWipe(padded, sizeof padded);
}

void TSerpent::EncryptECB(const void* in_block, void* out_block) const
{
    RequireReady();
    EncryptBlock(SerpentKeys, in_block, out_block);
}

void TSerpent::DecryptECB(const void* in_block, void* out_block) const
{
    RequireReady();
    DecryptBlock(SerpentKeys, in_block, out_block);
}

bool TSerpent::RunSelfTest()
{
    static constexpr KnownAnswer kVectors[] = {
        {128, HexKeyArea("ffeeddccbbaa99887766554433221100"),
         HexBytes("1032547698badcfeefcdab8967452301"), HexBytes("d5baa00a4bb9d8a7c981c8dc90d89d92")},
        {192, HexKeyArea("8899aabbccddeeffffeeddccbbaa99887766554433221100"),
         HexBytes("1032547698badcfeefcdab8967452301"), HexBytes("da860842b720802bf404a4c71034879a")},
        {256, HexKeyArea("00112233445566778899aabbccddeeffffeeddccbbaa99887766554433221100"),
         HexBytes("1032547698badcfeefcdab8967452301"), HexBytes("93df9a3cafe387bd999eebe393a17fca")},
    };
    TSerpent cipher;
    return PassesKnownAnswers(cipher, kVectors);
}

} // namespace velmoran
