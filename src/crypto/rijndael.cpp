#include "rijndael.h"

#include "hex_literal.h"
#include "rijndael_tables.h"
#include "secure_wipe.h"

#include <algorithm>
#include <cstring>

namespace velmoran {
namespace {

using rijndael::kDecryptTables;
using rijndael::kEncryptTables;
using rijndael::kInverseSBox;
using rijndael::kSBox;

std::uint32_t LoadBigEndian(const std::uint8_t* p) noexcept
{
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void StoreBigEndian(std::uint32_t w, std::uint8_t* p) noexcept
{
    p[0] = static_cast<std::uint8_t>(w >> 24);
    p[1] = static_cast<std::uint8_t>(w >> 16);
    p[2] = static_cast<std::uint8_t>(w >> 8);
    p[3] = static_cast<std::uint8_t>(w);
}

constexpr std::uint8_t Byte(std::uint32_t w, int index) noexcept
{
    return static_cast<std::uint8_t>(w >> (24 - 8 * index));
}

std::uint32_t SubWord(std::uint32_t w) noexcept
{
    return (std::uint32_t{kSBox[Byte(w, 0)]} << 24) | (std::uint32_t{kSBox[Byte(w, 1)]} << 16) |
           (std::uint32_t{kSBox[Byte(w, 2)]} << 8) | kSBox[Byte(w, 3)];
}

// InvMixColumns of a key word: the decryption tables undo the S-box they include.
std::uint32_t InverseMixColumn(std::uint32_t w) noexcept
{
    return kDecryptTables[0][kSBox[Byte(w, 0)]] ^ kDecryptTables[1][kSBox[Byte(w, 1)]] ^
           kDecryptTables[2][kSBox[Byte(w, 2)]] ^ kDecryptTables[3][kSBox[Byte(w, 3)]];
}

// One full round: new column c takes byte i from column c + i (ShiftRows) for encryption,
// from column c - i for decryption.
template <int Shift>
void Round(const std::array<rijndael::WordTable, 4>& t, const std::uint32_t (&s)[4], const std::uint32_t* rk,
           std::uint32_t (&out)[4]) noexcept
{
    for (int c = 0; c < 4; ++c) {
        out[c] = t[0][Byte(s[c], 0)] ^ t[1][Byte(s[(c + Shift) & 3], 1)] ^ t[2][Byte(s[(c + 2 * Shift) & 3], 2)] ^
                 t[3][Byte(s[(c + 3 * Shift) & 3], 3)] ^ rk[c];
    }
}

template <int Shift>
void LastRound(const rijndael::ByteTable& box, const std::uint32_t (&s)[4], const std::uint32_t* rk,
               std::uint8_t* out) noexcept
{
    for (int c = 0; c < 4; ++c) {
        const std::uint32_t w = (std::uint32_t{box[Byte(s[c], 0)]} << 24) |
                                (std::uint32_t{box[Byte(s[(c + Shift) & 3], 1)]} << 16) |
                                (std::uint32_t{box[Byte(s[(c + 2 * Shift) & 3], 2)]} << 8) |
                                box[Byte(s[(c + 3 * Shift) & 3], 3)];
        StoreBigEndian(w ^ rk[c], out + 4 * c);
    }
}

} // namespace

TRijndael::~TRijndael()
{
    WipeKeySchedule();
}

void TRijndael::WipeKeySchedule() noexcept
{
    RoundCount = 0;
    SecureWipe(RoundKeys, sizeof RoundKeys);
    SecureWipe(InverseRoundKeys, sizeof InverseRoundKeys);
}

void TRijndael::Wipe()
{
    WipeKeySchedule();
    TBlockCipher128::Wipe();
}

void TRijndael::ExpandKey(const void* key, std::uint32_t size_bits)
{
    std::uint8_t padded[32] = {};
    const std::size_t keyBytes = size_bits / 8;
    std::memcpy(padded, key, keyBytes);
    const int nk = keyBytes <= 16 ? 4 : keyBytes <= 24 ? 6 : 8;
    RoundCount = static_cast<std::uint32_t>(nk + 6);

    std::uint32_t* w = &RoundKeys[0][0];
    const int words = 4 * (nk + 7);
    for (int i = 0; i < nk; ++i)
        w[i] = LoadBigEndian(padded + 4 * i);
    SecureWipe(padded, sizeof padded);
    std::uint8_t roundConstant = 1;
    for (int i = nk; i < words; ++i) {
        std::uint32_t t = w[i - 1];
        if (i % nk == 0) {
            t = SubWord((t << 8) | (t >> 24)) ^ (std::uint32_t{roundConstant} << 24);
            roundConstant = rijndael::Times(roundConstant, 2);
        } else if (nk == 8 && i % nk == 4) {
            t = SubWord(t);
        }
        w[i] = w[i - nk] ^ t;
    }

    std::copy_n(&RoundKeys[0][0], words, &InverseRoundKeys[0][0]);
    for (std::uint32_t r = 1; r < RoundCount; ++r) {
        for (std::uint32_t& k : InverseRoundKeys[r])
            k = InverseMixColumn(k);
    }
}

void TRijndael::EncryptECB(const void* in_block, void* out_block) const
{
    RequireReady();
    const auto* in = static_cast<const std::uint8_t*>(in_block);
    std::uint32_t s[4], t[4];
    for (int c = 0; c < 4; ++c)
        s[c] = LoadBigEndian(in + 4 * c) ^ RoundKeys[0][c];
    const std::uint32_t last = RoundCount;
    for (std::uint32_t r = 1; r + 1 < last; r += 2) {
        Round<1>(kEncryptTables, s, RoundKeys[r], t);
        Round<1>(kEncryptTables, t, RoundKeys[r + 1], s);
    }
    Round<1>(kEncryptTables, s, RoundKeys[last - 1], t);
    LastRound<1>(kSBox, t, RoundKeys[last], static_cast<std::uint8_t*>(out_block));
}

void TRijndael::DecryptECB(const void* in_block, void* out_block) const
{
    RequireReady();
    const auto* in = static_cast<const std::uint8_t*>(in_block);
    std::uint32_t s[4], t[4];
    const std::uint32_t last = RoundCount;
    for (int c = 0; c < 4; ++c)
        s[c] = LoadBigEndian(in + 4 * c) ^ InverseRoundKeys[last][c];
    for (std::uint32_t r = last - 1; r > 1; r -= 2) {
        Round<3>(kDecryptTables, s, InverseRoundKeys[r], t);
        Round<3>(kDecryptTables, t, InverseRoundKeys[r - 1], s);
    }
    Round<3>(kDecryptTables, s, InverseRoundKeys[1], t);
    LastRound<3>(kInverseSBox, t, InverseRoundKeys[0], static_cast<std::uint8_t*>(out_block));
}

} // namespace velmoran

namespace velmoran {
namespace {

struct KnownAnswer {
    std::uint32_t keyBits;
    std::array<std::uint8_t, 32> key;
    std::array<std::uint8_t, 16> plain;
    std::array<std::uint8_t, 16> cipher;
};

constexpr KnownAnswer kSelfTestVectors[] = {
    {128, HexKeyArea("00010203050607080a0b0c0d0f101112"), HexBytes("506812a45f08c889b97f5980038b8359"),
     HexBytes("d8f532538289ef7d06b506a4fd5be9c9")},
    {192, HexKeyArea("a0a1a2a3a5a6a7a8aaabacadafb0b1b2b4b5b6b7b9babbbc"), HexBytes("4f1c769d1e5b0552c7eca84dea26a549"),
     HexBytes("f3847210d5391e2360608e5acb560581")},
    {256, HexKeyArea("00010203050607080a0b0c0d0f10111214151617191a1b1c1e1f202123242526"),
     HexBytes("5e25ca78f0de55802524d38da3fe4456"), HexBytes("e8b72b4e8be243438c9fff1f0e205872")},
};

} // namespace

bool TRijndael::RunSelfTest()
{
    TRijndael cipher;
    bool passed = true;
    for (const KnownAnswer& v : kSelfTestVectors) {
        cipher.Init(v.key.data(), v.keyBits);
        std::array<std::uint8_t, 16> block;
        cipher.EncryptECB(v.plain.data(), block.data());
        passed = passed && block == v.cipher;
        cipher.DecryptECB(block.data(), block.data());
        passed = passed && block == v.plain;
        cipher.Wipe();
    }
    return passed;
}

} // namespace velmoran
