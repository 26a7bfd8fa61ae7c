/*
 * Encrypts and decrypts 16-byte blocks with Serpent, one at a time or four in parallel. ExpandKey
 * turns the key into 33 round keys in SerpentKeys, which every block operation then reads without
 * changing. The round sequence is written once, as templates over the word type: Words carries one
 * block, BasicWords<Lanes> carries four. InLaneGroups splits a longer run between the two forms,
 * which must give the same bytes, since the position of a block in the run decides which one
 * handles it.
 */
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

using serpent::BasicWords;
using serpent::Words;

// Four blocks side by side, one in each 32-bit lane: x86-64's SSE2 registers, which every such
// processor has, run the bitsliced formulas on all four at once.
typedef std::uint32_t Lanes __attribute__((vector_size(16)));
// Must equal the number of 32-bit words in Lanes: 16 bytes / 4 = 4.
constexpr std::size_t kLaneCount = 4;

// Rotl and Rotr are overloaded for both word types because std::rotl does not accept a vector,
// while the round templates call them with either.
template <int n>
inline std::uint32_t Rotl(std::uint32_t x) noexcept
{
    return std::rotl(x, n);
}

// n must lie between 1 and 31: with 0 the right shift would be by the full 32 bits, which is
// undefined.
template <int n>
inline Lanes Rotl(Lanes x) noexcept
{
    return (x << n) | (x >> (32 - n));
}

template <int n>
inline std::uint32_t Rotr(std::uint32_t x) noexcept
{
    return std::rotr(x, n);
}

template <int n>
inline Lanes Rotr(Lanes x) noexcept
{
    return (x >> n) | (x << (32 - n));
}

constexpr std::uint32_t kGoldenRatio = 0x9e3779b9;

// Built byte by byte, so the result depends neither on the machine's byte order nor on the
// alignment of p.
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

// When Word is Lanes, each scalar key word is spread over all four lanes, so the four blocks get
// the same round key.
template <class Word>
inline void XorKey(BasicWords<Word>& x, const std::uint32_t* k) noexcept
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
template <class Word>
inline void TransformAndXorKey(BasicWords<Word>& x, const std::uint32_t* k) noexcept
{
    // x0 <<<= 13 followed by x1 <<<= 1 moves x0 by 14 in all; x2 likewise moves by 3 + 1 = 4.
    const Word x1 = (Rotl<1>(x.r1) ^ Rotl<14>(x.r0)) ^ Rotl<4>(x.r2);
    // The shift by 3 leaves bits 0 to 2 empty, and the rotation by 7 carries that gap to bits 7 to
    // 9, which the mask clears. x0 moves by 13 + 10 = 23.
    const Word x3 = (Rotl<7>(x.r3) ^ Rotl<10>(x.r2)) ^ (Rotl<23>(x.r0) & 0xFFFFFC7Fu);
    // The parts that need neither x1 nor x3 are worked out early: 13 + 5 = 18 for x0 and 3 + 22 =
    // 25 for x2.
    const Word early0 = Rotl<18>(x.r0) ^ k[0];
    const Word early2 = Rotl<25>(x.r2) ^ k[2];
    x.r0 = early0 ^ Rotl<5>(x1 ^ x3);
    x.r1 = x1 ^ k[1];
    x.r2 = early2 ^ Rotl<22>(x3 ^ (x1 << 7));
    x.r3 = x3 ^ k[3];
}

// Undoes the linear transformation from its last step to its first. x2 and x0 are restored while
// x1 and x3 still hold their final rotated values, so the order of the lines matters. No key is
// mixed in here; DecryptWords removes it separately.
template <class Word>
inline void InverseTransform(BasicWords<Word>& x) noexcept
{
    x.r2 = Rotr<22>(x.r2);
    x.r0 = Rotr<5>(x.r0);
    x.r2 ^= x.r3 ^ (x.r1 << 7);
    x.r0 ^= x.r1 ^ x.r3;
    x.r3 = Rotr<7>(x.r3);
    x.r1 = Rotr<1>(x.r1);
    x.r3 ^= x.r2 ^ (x.r0 << 3);
    x.r1 ^= x.r0 ^ x.r2;
    x.r2 = Rotr<3>(x.r2);
    x.r0 = Rotr<13>(x.r0);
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

// Word i of block j goes to lane j of r_i.
inline BasicWords<Lanes> LoadLanes(const std::uint8_t* in) noexcept
{
    // Left uninitialised because the loop sets every lane of all four words.
    BasicWords<Lanes> x;
    for (std::size_t j = 0; j < kLaneCount; ++j) {
        const Words block = Load(in + 16 * j);
        x.r0[j] = block.r0;
        x.r1[j] = block.r1;
        x.r2[j] = block.r2;
        x.r3[j] = block.r3;
    }
    return x;
}

inline void StoreLanes(const BasicWords<Lanes>& x, std::uint8_t* out) noexcept
{
    for (std::size_t j = 0; j < kLaneCount; ++j)
        Store(Words{x.r0[j], x.r1[j], x.r2[j], x.r3[j]}, out + 16 * j);
}

// Group g covers rounds 8g to 8g + 7, with its first key already mixed in on entry: by the XorKey
// above the loop for group 0, and by the last step of the previous group after that.
template <class Word>
inline void EncryptWords(const std::uint32_t* keys, BasicWords<Word>& x) noexcept
{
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
        // The final round has no linear transformation. In group 3, k + 32 is keys + 128, the same
        // key that the XorKey after the loop adds on its own.
        if (group < 3)
            TransformAndXorKey(x, k + 32);
    }
    XorKey(x, keys + 128);
}

template <class Word>
inline void DecryptWords(const std::uint32_t* keys, BasicWords<Word>& x) noexcept
{
    XorKey(x, keys + 128);
    for (int group = 3; group >= 0; --group) {
        const std::uint32_t* k = keys + 32 * group;
        // Group 3 starts with the final round, which had no linear transformation to undo. For the
        // other groups this reverses the step that led into the next group.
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
}

// On x86-64 a second copy of the block functions is built for processors with AVX2, BMI1 and
// BMI2, whose three-operand logic and rotate instructions save most register copies; the
// loader picks the one the processor can run.
#if defined(__x86_64__)
#define VELMORAN_SERPENT_CLONES __attribute__((target_clones("arch=x86-64-v3", "default")))
#else
#define VELMORAN_SERPENT_CLONES
#endif

// The whole block is read into x before anything is written, so in_block and out_block may be the
// same.
VELMORAN_SERPENT_CLONES void EncryptBlock(const std::uint32_t* keys, const void* in_block, void* out_block) noexcept
{
    Words x = Load(in_block);
    EncryptWords(keys, x);
    Store(x, out_block);
}

VELMORAN_SERPENT_CLONES void DecryptBlock(const std::uint32_t* keys, const void* in_block, void* out_block) noexcept
{
    Words x = Load(in_block);
    DecryptWords(keys, x);
    Store(x, out_block);
}

VELMORAN_SERPENT_CLONES void EncryptLanes(const std::uint32_t* keys, const std::uint8_t* in, std::uint8_t* out) noexcept
{
    BasicWords<Lanes> x = LoadLanes(in);
    EncryptWords(keys, x);
    StoreLanes(x, out);
}

VELMORAN_SERPENT_CLONES void DecryptLanes(const std::uint32_t* keys, const std::uint8_t* in, std::uint8_t* out) noexcept
{
    BasicWords<Lanes> x = LoadLanes(in);
    DecryptWords(keys, x);
    StoreLanes(x, out);
}

// Groups of four blocks through the lanes, the rest one by one.
template <class CryptLanes, class CryptBlock>
void InLaneGroups(const void* in_blocks, void* out_blocks, std::size_t count, CryptLanes lanes, CryptBlock block)
{
    const auto* in = static_cast<const std::uint8_t*>(in_blocks);
    auto* out = static_cast<std::uint8_t*>(out_blocks);
    std::size_t done = 0;
    // Ten blocks make two groups of four and leave two for the single-block loop; a count of 0
    // runs neither loop.
    for (; done + kLaneCount <= count; done += kLaneCount)
        lanes(in + 16 * done, out + 16 * done);
    for (; done < count; ++done)
        block(in + 16 * done, out + 16 * done);
}

} // namespace

// The round keys are enough to decrypt without the original key, so they must not outlive the
// object.
TSerpent::~TSerpent()
{
    SecureWipe(SerpentKeys, sizeof SerpentKeys);
}

void TSerpent::Wipe()
{
    SecureWipe(SerpentKeys, sizeof SerpentKeys);
    TBlockCipher128::Wipe();
}

// size_bits must not exceed 256, or the copy would run past padded.
void TSerpent::ExpandKey(const void* key, std::uint32_t size_bits)
{
    // w[0..7] are the prekey words w(-8)..w(-1) of the key schedule.
    std::uint32_t w[140] = {};
    std::uint8_t padded[32] = {};
    std::memcpy(padded, key, size_bits / 8);
    for (int i = 0; i < 8; ++i)
        w[i] = LoadLittleEndian(padded + 4 * i);
    // Places the 1 bit directly after the key. For 128 bits the word index is 4 and marker is 1,
    // so w[4] becomes 1; for 40 bits, w[1] keeps its low 8 bits and gains bit 8. A 256-bit key
    // fills all eight words and gets no marker.
    if (size_bits < 256) {
        const std::uint32_t marker = std::uint32_t{1} << (size_bits % 32);
        std::uint32_t& word = w[size_bits / 32];
        word = (word & (marker - 1)) | marker;
    }
    // The array is offset by 8 from the schedule's numbering, so the counter mixed in is i - 8 and
    // starts at 0. The 132 words made here are four for each of the 33 round keys.
    for (std::uint32_t i = 8; i < 140; ++i)
        w[i] = std::rotl(w[i - 8] ^ w[i - 5] ^ w[i - 3] ^ w[i - 1] ^ kGoldenRatio ^ (i - 8), 11);
    for (int j = 0; j < 33; ++j) {
        Words x{w[8 + 4 * j], w[9 + 4 * j], w[10 + 4 * j], w[11 + 4 * j]};
        // The S-boxes run downwards from S3 and wrap: j = 0 to 3 gives 3, 2, 1, 0, then j = 4
        // gives -1 & 7 = 7. The last, j = 32, uses S3 again.
        serpent::ApplySBox((3 - j) & 7, x);
        std::uint32_t* k = SerpentKeys + 4 * j;
        k[0] = x.r0;
        k[1] = x.r1;
        k[2] = x.r2;
        k[3] = x.r3;
        SecureWipe(&x, sizeof x);
    }
    // The first eight words are the padded key itself, so the working copies are wiped as well as
    // the result.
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

void TSerpent::EncryptECBBlocks(const void* in_blocks, void* out_blocks, std::size_t count) const
{
    RequireReady();
    // The first lambda takes 64 bytes at a time and the second 16; both read the same schedule.
    InLaneGroups(
        in_blocks, out_blocks, count, [this](const auto* in, auto* out) { EncryptLanes(SerpentKeys, in, out); },
        [this](const auto* in, auto* out) { EncryptBlock(SerpentKeys, in, out); });
}

void TSerpent::DecryptECBBlocks(const void* in_blocks, void* out_blocks, std::size_t count) const
{
    RequireReady();
    InLaneGroups(
        in_blocks, out_blocks, count, [this](const auto* in, auto* out) { DecryptLanes(SerpentKeys, in, out); },
        [this](const auto* in, auto* out) { DecryptBlock(SerpentKeys, in, out); });
}

// Works on its own local cipher, so no other instance's key is touched. The two shorter keys go
// through the marker step of ExpandKey, and the 256-bit key skips it.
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
