/*
 * Sets up Twofish keys and enciphers or deciphers single 16-byte blocks. ExpandKey turns the key
 * into 40 subkeys and four keyed S-box tables, which G0 and G1 then read in the rounds, so a key
 * setup must come before the first block. Decryption uses the same tables and takes the round keys
 * backwards. The Reed-Solomon tables are built at compile time and the MDS tables at run time;
 * neither depends on a key, so all objects share them. RunSelfTest drives key setup, encryption
 * and wiping in a chain.
 */
#include "twofish.h"

#include "hex_literal.h"
#include "secure_wipe.h"
#include "twofish_tables.h"

#include <array>
#include <bit>
#include <cstring>

namespace velmoran {
namespace {

using twofish::kQ0;
using twofish::kQ1;

constexpr std::uint8_t kRsReduction = 0x4D; // x^8 + x^6 + x^3 + x^2 + 1

// The Reed-Solomon matrix by columns: kRsColumns[c][r] is row r of column c.
constexpr std::uint8_t kRsColumns[8][4] = {
    {0x01, 0xA4, 0x02, 0xA4}, {0xA4, 0x56, 0xA1, 0x55}, {0x55, 0x82, 0xFC, 0x87}, {0x87, 0xF3, 0xC1, 0x5A},
    {0x5A, 0x1E, 0x47, 0x58}, {0x58, 0xC6, 0xAE, 0xDB}, {0xDB, 0x68, 0x3D, 0x9E}, {0x9E, 0xE5, 0x19, 0x03},
};

// Entry m of table c: column c of the matrix times key byte m, the four rows as a
// little-endian word, so that an S-box key word is the exclusive-or of eight look-ups.
constexpr std::array<std::array<std::uint32_t, 256>, 8> MakeRsTables()
{
    std::array<std::array<std::uint32_t, 256>, 8> tables{};
    for (std::size_t c = 0; c < 8; ++c) {
        for (std::size_t m = 0; m < 256; ++m) {
            // Row 0 lands in the low byte: for c = 0 and m = 1 the rows 01, A4, 02, A4 give
            // 0xA402A401.
            std::uint32_t w = 0;
            for (std::size_t r = 0; r < 4; ++r)
                w |= std::uint32_t{twofish::Times(kRsColumns[c][r], static_cast<std::uint8_t>(m), kRsReduction)} << (8 * r);
            tables[c][m] = w;
        }
    }
    return tables;
}

constexpr auto kRsTables = MakeRsTables();

// Built from shifts, so the result does not depend on the host's byte order and p needs no
// alignment.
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

// Index 0 is the lowest byte: Byte(0x11223344, 1) is 0x33. The index must be 0 to 3.
constexpr std::uint8_t Byte(std::uint32_t w, int index) noexcept
{
    return static_cast<std::uint8_t>(w >> (8 * index));
}

// One S-box key word: the Reed-Solomon code of eight key bytes.
std::uint32_t ReedSolomon(const std::uint8_t* m) noexcept
{
    std::uint32_t word = 0;
    for (std::size_t c = 0; c < 8; ++c)
        word ^= kRsTables[c][m[c]];
    return word;
}

// The function h on a word whose four bytes are all x, with the key words l[0..k-1].
std::uint32_t HOfRepeatedByte(std::uint8_t x, const std::uint32_t* l, int k) noexcept
{
    const auto& mds = twofish::MdsTables();
    std::uint8_t y0 = x, y1 = x, y2 = x, y3 = x;
    // Key words apply from the last to the first, so a longer key adds steps in front and the last
    // two steps are common to all key lengths.
    if (k == 4) {
        y0 = kQ1[y0] ^ Byte(l[3], 0);
        y1 = kQ0[y1] ^ Byte(l[3], 1);
        y2 = kQ0[y2] ^ Byte(l[3], 2);
        y3 = kQ1[y3] ^ Byte(l[3], 3);
    }
    if (k >= 3) {
        y0 = kQ1[y0] ^ Byte(l[2], 0);
        y1 = kQ1[y1] ^ Byte(l[2], 1);
        y2 = kQ0[y2] ^ Byte(l[2], 2);
        y3 = kQ0[y3] ^ Byte(l[2], 3);
    }
    // The last q permutation of each column is already inside the mds tables, so the index is the
    // value just before it.
    return mds[0][kQ0[kQ0[y0] ^ Byte(l[1], 0)] ^ Byte(l[0], 0)] ^
           mds[1][kQ0[kQ1[y1] ^ Byte(l[1], 1)] ^ Byte(l[0], 1)] ^
           mds[2][kQ1[kQ0[y2] ^ Byte(l[1], 2)] ^ Byte(l[0], 2)] ^
           mds[3][kQ1[kQ1[y3] ^ Byte(l[1], 3)] ^ Byte(l[0], 3)];
}

// Fills the keyed S-boxes: table j, entry x is the column j of h for byte x under the S-box key
// words s[0..k-1]. The first k - 2 permutations of each column are the key-length-dependent part.
void BuildKeyedSBoxes(const std::uint32_t* s, int k, std::uint32_t (&boxes)[4][256]) noexcept
{
    const auto& mds = twofish::MdsTables();
    // Per column, the permutations in the order they apply; a 128-bit key uses the last two,
    // a 192-bit key the last three. The MDS table adds the column's final permutation.
    const twofish::ByteTable* const chain[4][4] = {
        {&kQ1, &kQ1, &kQ0, &kQ0},
        {&kQ0, &kQ1, &kQ1, &kQ0},
        {&kQ0, &kQ0, &kQ0, &kQ1},
        {&kQ1, &kQ0, &kQ1, &kQ1},
    };
    for (int j = 0; j < 4; ++j) {
        // These follow the same order as the steps in HOfRepeatedByte. Both describe the function
        // h and must change together.
        const twofish::ByteTable& first = *chain[j][0];
        const twofish::ByteTable& second = *chain[j][1];
        const twofish::ByteTable& third = *chain[j][2];
        const twofish::ByteTable& fourth = *chain[j][3];
        const std::uint8_t l0 = Byte(s[0], j), l1 = Byte(s[1], j);
        // l2 and l3 are 0 for shorter keys, and the cases for those keys do not read them.
        const std::uint8_t l2 = k >= 3 ? Byte(s[2], j) : 0, l3 = k == 4 ? Byte(s[3], j) : 0;
        std::uint32_t* box = boxes[j];
        const twofish::WordTable& column = mds[static_cast<std::size_t>(j)];
        // The key length is tested once per column rather than for each of the 256 entries.
        switch (k) {
        case 2:
            for (unsigned x = 0; x < 256; ++x)
                box[x] = column[fourth[third[x] ^ l1] ^ l0];
            break;
        case 3:
            for (unsigned x = 0; x < 256; ++x)
                box[x] = column[fourth[third[second[x] ^ l2] ^ l1] ^ l0];
            break;
        default:
            for (unsigned x = 0; x < 256; ++x)
                box[x] = column[fourth[third[second[first[x] ^ l3] ^ l2] ^ l1] ^ l0];
            break;
        }
    }
}

} // namespace

TTwofish::TTwofish()
{
    // Builds the shared MDS tables now if no one has yet, so that the first key setup does not
    // have to.
    twofish::MdsTables();
}

TTwofish::~TTwofish()
{
    SecureWipe(SubKeys, sizeof SubKeys);
    SecureWipe(KeyedSBoxes, sizeof KeyedSBoxes);
}

void TTwofish::Wipe()
{
    // Overwrites the schedule of an object that lives on; a new Init fills it again, as
    // RunSelfTest does after each step.
    std::memset(SubKeys, 0xFF, sizeof SubKeys);
    std::memset(KeyedSBoxes, 0xFF, sizeof KeyedSBoxes);
    TBlockCipher128::Wipe();
}

void TTwofish::ExpandKey(const void* key, std::uint32_t size_bits)
{
    std::uint8_t padded[32] = {};
    // size_bits must be at most 256, the size of padded. Bits beyond a whole byte are dropped, and
    // the bytes after a short key stay zero.
    std::memcpy(padded, key, size_bits / 8);
    // The number of 64-bit key parts, rounded up to a standard length: 64 bits give 2, 160 give 3
    // and 200 give 4.
    const int k = size_bits <= 128 ? 2 : size_bits <= 192 ? 3 : 4;

    std::uint32_t even[4] = {}, odd[4] = {}, sboxKey[4] = {};
    for (int i = 0; i < k; ++i) {
        even[i] = LoadLittleEndian(padded + 8 * i);
        odd[i] = LoadLittleEndian(padded + 8 * i + 4);
        // S-box words are stored in reverse: with k = 2, key bytes 0 to 7 give sboxKey[1] and
        // bytes 8 to 15 give sboxKey[0].
        sboxKey[k - 1 - i] = ReedSolomon(padded + 8 * i);
    }
    // Each pass makes two subkeys from the bytes 2i and 2i + 1. For i = 4 these are 8 and 9, which
    // give SubKeys[8] and SubKeys[9], the keys of the first round.
    for (int i = 0; i < 20; ++i) {
        const std::uint32_t a = HOfRepeatedByte(static_cast<std::uint8_t>(2 * i), even, k);
        const std::uint32_t b = std::rotl(HOfRepeatedByte(static_cast<std::uint8_t>(2 * i + 1), odd, k), 8);
        // These sums wrap modulo 2^32, as the cipher requires.
        SubKeys[2 * i] = a + b;
        SubKeys[2 * i + 1] = std::rotl(a + 2 * b, 9);
    }
    BuildKeyedSBoxes(sboxKey, k, KeyedSBoxes);

    // The local copies would reveal the key as much as the schedule does, so they are wiped before
    // the stack is reused.
    SecureWipe(padded, sizeof padded);
    SecureWipe(even, sizeof even);
    SecureWipe(odd, sizeof odd);
    SecureWipe(sboxKey, sizeof sboxKey);
}

inline std::uint32_t TTwofish::G0(std::uint32_t x) const noexcept
{
    return KeyedSBoxes[0][Byte(x, 0)] ^ KeyedSBoxes[1][Byte(x, 1)] ^ KeyedSBoxes[2][Byte(x, 2)] ^
           KeyedSBoxes[3][Byte(x, 3)];
}

inline std::uint32_t TTwofish::G1(std::uint32_t x) const noexcept
{
    // Byte 0 of x rotated left by 8 is byte 3 of x, so shifting the choice of bytes by one
    // replaces the rotation.
    return KeyedSBoxes[0][Byte(x, 3)] ^ KeyedSBoxes[1][Byte(x, 0)] ^ KeyedSBoxes[2][Byte(x, 1)] ^
           KeyedSBoxes[3][Byte(x, 2)];
}

void TTwofish::EncryptECB(const void* in_block, void* out_block) const
{
    RequireReady();
    const auto* in = static_cast<const std::uint8_t*>(in_block);
    // The whole block is read before any output is written, so in_block and out_block may be the
    // same, as in RunSelfTest.
    std::uint32_t x0 = LoadLittleEndian(in) ^ SubKeys[0];
    std::uint32_t x1 = LoadLittleEndian(in + 4) ^ SubKeys[1];
    std::uint32_t x2 = LoadLittleEndian(in + 8) ^ SubKeys[2];
    std::uint32_t x3 = LoadLittleEndian(in + 12) ^ SubKeys[3];
    const std::uint32_t* k = SubKeys + 8;
    // Each pass does two rounds with the halves changing roles, which saves swapping them. Eight
    // passes of four keys use up SubKeys[8] to SubKeys[39].
    for (int pair = 0; pair < 8; ++pair, k += 4) {
        std::uint32_t t0 = G0(x0), t1 = G1(x1);
        // One word is rotated after the exclusive-or and the other before it; DecryptECB reverses
        // exactly this order.
        x2 = std::rotr(x2 ^ (t0 + t1 + k[0]), 1);
        x3 = std::rotl(x3, 1) ^ (t0 + 2 * t1 + k[1]);
        t0 = G0(x2);
        t1 = G1(x3);
        x0 = std::rotr(x0 ^ (t0 + t1 + k[2]), 1);
        x1 = std::rotl(x1, 1) ^ (t0 + 2 * t1 + k[3]);
    }
    auto* out = static_cast<std::uint8_t*>(out_block);
    // The half x2, x3 goes out first because the cipher has no swap after its last round.
    // DecryptECB loads the words in the same order.
    StoreLittleEndian(x2 ^ SubKeys[4], out);
    StoreLittleEndian(x3 ^ SubKeys[5], out + 4);
    StoreLittleEndian(x0 ^ SubKeys[6], out + 8);
    StoreLittleEndian(x1 ^ SubKeys[7], out + 12);
}

void TTwofish::DecryptECB(const void* in_block, void* out_block) const
{
    RequireReady();
    const auto* in = static_cast<const std::uint8_t*>(in_block);
    std::uint32_t x2 = LoadLittleEndian(in) ^ SubKeys[4];
    std::uint32_t x3 = LoadLittleEndian(in + 4) ^ SubKeys[5];
    std::uint32_t x0 = LoadLittleEndian(in + 8) ^ SubKeys[6];
    std::uint32_t x1 = LoadLittleEndian(in + 12) ^ SubKeys[7];
    // Starts at the keys of the last pass, SubKeys[36] to SubKeys[39], and steps back to
    // SubKeys[8].
    const std::uint32_t* k = SubKeys + 36;
    for (int pair = 0; pair < 8; ++pair, k -= 4) {
        // The second round of a pass left x2 and x3 unchanged, so G0 and G1 give the same values
        // as in encryption and the exclusive-or cancels them.
        std::uint32_t t0 = G0(x2), t1 = G1(x3);
        x0 = std::rotl(x0, 1) ^ (t0 + t1 + k[2]);
        x1 = std::rotr(x1 ^ (t0 + 2 * t1 + k[3]), 1);
        t0 = G0(x0);
        t1 = G1(x1);
        x2 = std::rotl(x2, 1) ^ (t0 + t1 + k[0]);
        x3 = std::rotr(x3 ^ (t0 + 2 * t1 + k[1]), 1);
    }
    auto* out = static_cast<std::uint8_t*>(out_block);
    StoreLittleEndian(x0 ^ SubKeys[0], out);
    StoreLittleEndian(x1 ^ SubKeys[1], out + 4);
    StoreLittleEndian(x2 ^ SubKeys[2], out + 8);
    StoreLittleEndian(x3 ^ SubKeys[3], out + 12);
}

bool TTwofish::RunSelfTest()
{
    struct Expected {
        std::uint32_t keyBits;
        std::array<std::uint8_t, 16> block;
    };
    static constexpr Expected kChains[] = {
        {128, HexBytes("5d9d4eeffa9151575524f115815a12e0")},
        {192, HexBytes("e75449212beef9f4a390bd860a640941")},
        {256, HexBytes("37fe26ff1cf66175f5ddf4c33b97a205")},
    };
    TTwofish cipher;
    bool passed = true;
    for (const Expected& e : kChains) {
        std::uint8_t key[32] = {};
        std::array<std::uint8_t, 16> block{};
        for (int step = 0; step < 49; ++step) {
            cipher.Init(key, e.keyBits);
            // The old key moves up before its first 16 bytes are overwritten with the block that
            // is about to be enciphered. A 192-bit key has room for only 8 of the moved bytes.
            if (e.keyBits == 192)
                std::memcpy(key + 16, key, 8);
            else if (e.keyBits == 256)
                std::memcpy(key + 16, key, 16);
            std::memcpy(key, block.data(), 16);
            cipher.EncryptECB(block.data(), block.data());
            cipher.Wipe();
        }
        // Only the block after step 49 is compared; since each step feeds the next, an error in
        // any step should show there.
        passed = passed && block == e.block;
    }
    return passed;
}

} // namespace velmoran
