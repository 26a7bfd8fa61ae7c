/*
 * Enciphers and deciphers 16-byte AES blocks, either with lookup tables or with the processor's
 * AES instructions. The constructor takes the engine; ExpandKey then fills RoundKeys and
 * InverseRoundKeys for it, and the block methods branch on the same engine, so a key must be set
 * before any block is processed. The multi-block methods do the work and the single-block ones
 * call them with a count of 1. The self-test at the end runs known answers through the same path.
 */
#include "rijndael.h"

#include "hex_literal.h"
#include "known_answer_self_test.h"
#include "rijndael_aes_instructions.h"
#include "rijndael_key_expansion.h"
#include "rijndael_tables.h"
#include "secure_wipe.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace velmoran {
namespace {

using rijndael::kDecryptTables;
using rijndael::kEncryptTables;
using rijndael::kInverseSBox;
using rijndael::kSBox;
using rijndael::LoadColumn;

// Row 0 of a column is the low byte of its word: 0x04030201 is stored as 01 02 03 04. Shifting
// keeps this the same on any byte order.
inline void StoreColumn(std::uint32_t w, std::uint8_t* p) noexcept
{
    p[0] = static_cast<std::uint8_t>(w);
    p[1] = static_cast<std::uint8_t>(w >> 8);
    p[2] = static_cast<std::uint8_t>(w >> 16);
    p[3] = static_cast<std::uint8_t>(w >> 24);
}

constexpr std::uint8_t Byte(std::uint32_t w, int row) noexcept
{
    return static_cast<std::uint8_t>(w >> (8 * row));
}

// The S-box applied to each byte of a word, handed to the key expansion by the portable engine.
std::uint32_t SubWord(std::uint32_t w) noexcept
{
    return kSBox[Byte(w, 0)] | (std::uint32_t{kSBox[Byte(w, 1)]} << 8) | (std::uint32_t{kSBox[Byte(w, 2)]} << 16) |
           (std::uint32_t{kSBox[Byte(w, 3)]} << 24);
}

// InvMixColumns of a key word: the decryption tables undo the S-box they include.
std::uint32_t InverseMixColumn(std::uint32_t w) noexcept
{
    return kDecryptTables[0][kSBox[Byte(w, 0)]] ^ kDecryptTables[1][kSBox[Byte(w, 1)]] ^
           kDecryptTables[2][kSBox[Byte(w, 2)]] ^ kDecryptTables[3][kSBox[Byte(w, 3)]];
}

// The state as four column words, kept in registers.
struct State {
    std::uint32_t c0, c1, c2, c3;
};

// Adding the first round key is part of loading. The whole block ends up in the returned words, so
// the caller may then overwrite it.
inline State LoadState(const void* block, const std::uint32_t* roundKey) noexcept
{
    const auto* in = static_cast<const std::uint8_t*>(block);
    return {LoadColumn(in) ^ roundKey[0], LoadColumn(in + 4) ^ roundKey[1], LoadColumn(in + 8) ^ roundKey[2],
            LoadColumn(in + 12) ^ roundKey[3]};
}

// Column c of the result takes its byte i from column c + i (ShiftRows).
inline State EncryptRound(const State& s, const std::uint32_t* rk) noexcept
{
    const auto& t = kEncryptTables;
    // Each lookup gives a substituted byte already multiplied into its share of the mixed column;
    // four of them and a key word make one new column.
    return {t[0][Byte(s.c0, 0)] ^ t[1][Byte(s.c1, 1)] ^ t[2][Byte(s.c2, 2)] ^ t[3][Byte(s.c3, 3)] ^ rk[0],
            t[0][Byte(s.c1, 0)] ^ t[1][Byte(s.c2, 1)] ^ t[2][Byte(s.c3, 2)] ^ t[3][Byte(s.c0, 3)] ^ rk[1],
            t[0][Byte(s.c2, 0)] ^ t[1][Byte(s.c3, 1)] ^ t[2][Byte(s.c0, 2)] ^ t[3][Byte(s.c1, 3)] ^ rk[2],
            t[0][Byte(s.c3, 0)] ^ t[1][Byte(s.c0, 1)] ^ t[2][Byte(s.c1, 2)] ^ t[3][Byte(s.c2, 3)] ^ rk[3]};
}

// Column c of the result takes its byte i from column c - i (InvShiftRows).
inline State DecryptRound(const State& s, const std::uint32_t* rk) noexcept
{
    const auto& t = kDecryptTables;
    return {t[0][Byte(s.c0, 0)] ^ t[1][Byte(s.c3, 1)] ^ t[2][Byte(s.c2, 2)] ^ t[3][Byte(s.c1, 3)] ^ rk[0],
            t[0][Byte(s.c1, 0)] ^ t[1][Byte(s.c0, 1)] ^ t[2][Byte(s.c3, 2)] ^ t[3][Byte(s.c2, 3)] ^ rk[1],
            t[0][Byte(s.c2, 0)] ^ t[1][Byte(s.c1, 1)] ^ t[2][Byte(s.c0, 2)] ^ t[3][Byte(s.c3, 3)] ^ rk[2],
            t[0][Byte(s.c3, 0)] ^ t[1][Byte(s.c2, 1)] ^ t[2][Byte(s.c1, 2)] ^ t[3][Byte(s.c0, 3)] ^ rk[3]};
}

// A column for the final round, which substitutes and shifts but does not mix. The caller passes
// the source columns for rows 0 to 3 in order, so the row shift lies in the argument order.
inline std::uint32_t BoxColumn(const rijndael::ByteTable& box, std::uint32_t a, std::uint32_t b, std::uint32_t c,
                               std::uint32_t d) noexcept
{
    return box[Byte(a, 0)] | (std::uint32_t{box[Byte(b, 1)]} << 8) | (std::uint32_t{box[Byte(c, 2)]} << 16) |
           (std::uint32_t{box[Byte(d, 3)]} << 24);
}

// rounds is 10, 12 or 14.
void EncryptBlock(std::uint32_t rounds, const std::uint32_t (*rk)[4], const void* in_block, void* out_block) noexcept
{
    State s = LoadState(in_block, rk[0]);
    // rounds is even: pairs of rounds, the last full one after the loop.
    for (std::uint32_t r = 1; r + 1 < rounds; r += 2)
        s = EncryptRound(EncryptRound(s, rk[r]), rk[r + 1]);
    // With 10 rounds the loop runs for r = 1, 3, 5 and 7 and covers rounds 1 to 8; this is round
    // 9, and round 10 follows without mixing.
    s = EncryptRound(s, rk[rounds - 1]);
    auto* out = static_cast<std::uint8_t*>(out_block);
    const std::uint32_t* last = rk[rounds];
    StoreColumn(BoxColumn(kSBox, s.c0, s.c1, s.c2, s.c3) ^ last[0], out);
    StoreColumn(BoxColumn(kSBox, s.c1, s.c2, s.c3, s.c0) ^ last[1], out + 4);
    StoreColumn(BoxColumn(kSBox, s.c2, s.c3, s.c0, s.c1) ^ last[2], out + 8);
    StoreColumn(BoxColumn(kSBox, s.c3, s.c0, s.c1, s.c2) ^ last[3], out + 12);
}

void DecryptBlock(std::uint32_t rounds, const std::uint32_t (*rk)[4], const void* in_block, void* out_block) noexcept
{
    // Walks the key rows from the last down to row 0.
    State s = LoadState(in_block, rk[rounds]);
    for (std::uint32_t r = rounds - 1; r > 1; r -= 2)
        s = DecryptRound(DecryptRound(s, rk[r]), rk[r - 1]);
    // With 14 rounds the loop starts at r = 13 and ends after r = 3, having used rows 13 to 2, so
    // row 1 is left for here.
    s = DecryptRound(s, rk[1]);
    auto* out = static_cast<std::uint8_t*>(out_block);
    const std::uint32_t* first = rk[0];
    StoreColumn(BoxColumn(kInverseSBox, s.c0, s.c3, s.c2, s.c1) ^ first[0], out);
    StoreColumn(BoxColumn(kInverseSBox, s.c1, s.c0, s.c3, s.c2) ^ first[1], out + 4);
    StoreColumn(BoxColumn(kInverseSBox, s.c2, s.c1, s.c0, s.c3) ^ first[2], out + 8);
    StoreColumn(BoxColumn(kInverseSBox, s.c3, s.c2, s.c1, s.c0) ^ first[3], out + 12);
}

bool PortableAesForced()
{
    const char* value = std::getenv("VELMORAN_PORTABLE_AES");
    // A value of 0 counts as not set.
    return value != nullptr && std::string_view(value) != "" && std::string_view(value) != "0";
}

} // namespace

TRijndaelEngine TRijndael::DefaultEngine()
{
    // Worked out once, at the first call; a later change of the environment variable has no effect
    // in the running process.
    static const TRijndaelEngine engine = !PortableAesForced() && EngineAvailable(TRijndaelEngine::AesInstructions)
                                              ? TRijndaelEngine::AesInstructions
                                              : TRijndaelEngine::Portable;
    return engine;
}

bool TRijndael::EngineAvailable(TRijndaelEngine engine) noexcept
{
    // The portable engine needs no question to the processor.
    return engine == TRijndaelEngine::Portable || rijndael::ProcessorHasAesInstructions();
}

TRijndael::TRijndael(TRijndaelEngine engine) : ChosenEngine(engine)
{
    // Refused here rather than replaced by the tables. The block methods rely on this check and do
    // not ask the processor again; without it the first AES instruction would stop the program.
    if (!EngineAvailable(engine))
        throw std::invalid_argument("This processor has no AES instructions");
}

TRijndael::~TRijndael()
{
    // Covers the key material only; the base destructor, which runs next, clears the IV and the
    // chain value.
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
    // Shorter keys are filled up with zeros: a 40-bit key gives 5 key bytes and 11 zero bytes, and
    // is expanded as a 128-bit key. keyBytes must not exceed 32, which rests on the size check
    // made before this call.
    std::uint8_t padded[32] = {};
    const std::size_t keyBytes = size_bits / 8;
    std::memcpy(padded, key, keyBytes);
    // Key length in 32-bit words, rounded up to the next AES size: 17 to 24 bytes give 6 and more
    // than 24 give 8. Adding 6 yields 10, 12 or 14 rounds.
    const int nk = keyBytes <= 16 ? 4 : keyBytes <= 24 ? 6 : 8;
    RoundCount = static_cast<std::uint32_t>(nk + 6);

    // The rows are filled as one run of words, four to a round key: 44 words for 10 rounds.
    std::uint32_t* words = &RoundKeys[0][0];
    if (ChosenEngine == TRijndaelEngine::AesInstructions) {
        rijndael::ExpandKeyWords(padded, nk, words, rijndael::SubWordByInstruction);
        rijndael::InvertRoundKeysByInstruction(RoundCount, RoundKeys, InverseRoundKeys);
    } else {
        rijndael::ExpandKeyWords(padded, nk, words, SubWord);
        std::copy_n(words, 4 * (RoundCount + 1), &InverseRoundKeys[0][0]);
        // DecryptRound adds the key after the inverse mixing, so these rows have to be mixed as
        // well. Row 0 and row RoundCount are added where no mixing takes place and stay as copied.
        for (std::uint32_t r = 1; r < RoundCount; ++r) {
            for (std::uint32_t& k : InverseRoundKeys[r])
                k = InverseMixColumn(k);
        }
    }
    // This is a plain copy of the key.
    SecureWipe(padded, sizeof padded);
}

void TRijndael::EncryptECB(const void* in_block, void* out_block) const
{
    EncryptECBBlocks(in_block, out_block, 1);
}

// The equivalent inverse cipher: the round keys in reverse order, rows 1 to RoundCount - 1
// passed through InvMixColumns.
void TRijndael::DecryptECB(const void* in_block, void* out_block) const
{
    DecryptECBBlocks(in_block, out_block, 1);
}

void TRijndael::EncryptECBBlocks(const void* in_blocks, void* out_blocks, std::size_t count) const
{
    RequireReady();
    // The key rows were prepared for this engine in ExpandKey, so both places must branch on the
    // same field.
    if (ChosenEngine == TRijndaelEngine::AesInstructions) {
        rijndael::EncryptBlocksByInstruction(RoundCount, RoundKeys, in_blocks, out_blocks, count);
        return;
    }
    for (std::size_t i = 0; i < count; ++i)
        EncryptBlock(RoundCount, RoundKeys, static_cast<const std::uint8_t*>(in_blocks) + 16 * i,
                     static_cast<std::uint8_t*>(out_blocks) + 16 * i);
}

void TRijndael::DecryptECBBlocks(const void* in_blocks, void* out_blocks, std::size_t count) const
{
    RequireReady();
    if (ChosenEngine == TRijndaelEngine::AesInstructions) {
        rijndael::DecryptBlocksByInstruction(RoundCount, InverseRoundKeys, in_blocks, out_blocks, count);
        return;
    }
    // Each block is read completely before its result is stored, so in_blocks and out_blocks may
    // be the same area.
    for (std::size_t i = 0; i < count; ++i)
        DecryptBlock(RoundCount, InverseRoundKeys, static_cast<const std::uint8_t*>(in_blocks) + 16 * i,
                     static_cast<std::uint8_t*>(out_blocks) + 16 * i);
}

} // namespace velmoran

namespace velmoran {
namespace {

// One row for each AES key length, so that schedules of 10, 12 and 14 rounds are all exercised. A
// row holds key bits, key, plaintext and expected ciphertext.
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
    // A separate object, so the test does not disturb the key or chain of a cipher in use. It
    // tests only the engine this object is built with.
    TRijndael cipher;
    return PassesKnownAnswers(cipher, kSelfTestVectors);
}

} // namespace velmoran
