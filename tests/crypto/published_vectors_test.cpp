// Published known answers of the three ciphers, on every path a block can take. On a grouped
// path the answer's block sits at each position of a call of nine blocks (two groups of four
// or one of eight, then a single one), among blocks that must stay as they are, so that a
// mix-up of lanes or groups shows.
#include "cipher_paths.h"
#include "hex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace velmoran {
namespace {

using test::CipherKind;
using test::CipherPath;
using test::FromHex;
using test::ToHex;

struct KnownAnswerRow {
    CipherKind kind;
    std::uint32_t keyBits;
    std::string key;
    std::string plain;
    std::string cipher;
};

const KnownAnswerRow kRows[] = {
    // FIPS-197 Appendix C.1, C.2, C.3.
    {CipherKind::Rijndael, 128, "000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
     "69c4e0d86a7b0430d8cdb78070b4c55a"},
    {CipherKind::Rijndael, 192, "000102030405060708090a0b0c0d0e0f1011121314151617",
     "00112233445566778899aabbccddeeff", "dda97ca4864cdfe06eaf70a0ec0d7191"},
    {CipherKind::Rijndael, 256, "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
     "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"},
    // Rijndael's self-test table.
    {CipherKind::Rijndael, 128, "00010203050607080a0b0c0d0f101112", "506812a45f08c889b97f5980038b8359",
     "d8f532538289ef7d06b506a4fd5be9c9"},
    {CipherKind::Rijndael, 192, "a0a1a2a3a5a6a7a8aaabacadafb0b1b2b4b5b6b7b9babbbc",
     "4f1c769d1e5b0552c7eca84dea26a549", "f3847210d5391e2360608e5acb560581"},
    {CipherKind::Rijndael, 256, "00010203050607080a0b0c0d0f10111214151617191a1b1c1e1f202123242526",
     "5e25ca78f0de55802524d38da3fe4456", "e8b72b4e8be243438c9fff1f0e205872"},
    // Twofish, the designers' vectors: all-zero key and block, then the first chained 128-bit step.
    {CipherKind::Twofish, 128, "00000000000000000000000000000000", "00000000000000000000000000000000",
     "9f589f5cf6122c32b6bfec2f2ae8c35a"},
    {CipherKind::Twofish, 128, "00000000000000000000000000000000", "9f589f5cf6122c32b6bfec2f2ae8c35a",
     "d491db16e7b1c39e86cb086b789f5419"},
    {CipherKind::Twofish, 192, "0123456789abcdeffedcba98765432100011223344556677",
     "00000000000000000000000000000000", "cfd1d2e5a9be9cdf501f13b892bd2248"},
    {CipherKind::Twofish, 256, "0123456789abcdeffedcba987654321000112233445566778899aabbccddeeff",
     "00000000000000000000000000000000", "37527be0052334b89f0cfccae87cfa20"},
    // Serpent, NESSIE set 1 vector 0, and set 2 vector 0 (all-zero key) for 128 and 256 bits.
    {CipherKind::Serpent, 128, "80000000000000000000000000000000", "00000000000000000000000000000000",
     "264e5481eff42a4606abda06c0bfda3d"},
    {CipherKind::Serpent, 128, "00000000000000000000000000000000", "00000000000000000000000000000000",
     "3620b17ae6a993d09618b8768266bae9"},
    {CipherKind::Serpent, 256, "0000000000000000000000000000000000000000000000000000000000000000",
     "00000000000000000000000000000000", "49672ba898d98df95019180445491089"},
    // Serpent's self-test table.
    {CipherKind::Serpent, 128, "ffeeddccbbaa99887766554433221100", "1032547698badcfeefcdab8967452301",
     "d5baa00a4bb9d8a7c981c8dc90d89d92"},
    {CipherKind::Serpent, 192, "8899aabbccddeeffffeeddccbbaa99887766554433221100",
     "1032547698badcfeefcdab8967452301", "da860842b720802bf404a4c71034879a"},
    {CipherKind::Serpent, 256, "00112233445566778899aabbccddeeffffeeddccbbaa99887766554433221100",
     "1032547698badcfeefcdab8967452301", "93df9a3cafe387bd999eebe393a17fca"},
};

constexpr std::size_t kCallBlocks = 9;

class PublishedVectors : public test::CipherPathTest {};

TEST_P(PublishedVectors, EncryptAndDecryptAsPublishedAtEveryPositionOfACall)
{
    auto cipher = GetParam().Make();
    int rows = 0;
    for (const KnownAnswerRow& row : kRows) {
        if (row.kind != GetParam().kind)
            continue;
        ++rows;
        SCOPED_TRACE("key " + row.key + " (" + std::to_string(row.keyBits) + " bits)");
        cipher->Init(FromHex(row.key).data(), row.keyBits);
        const auto plain = FromHex(row.plain);
        for (std::size_t at = 0; at < kCallBlocks; ++at) {
            SCOPED_TRACE("block " + std::to_string(at) + " of the call");
            std::vector<std::uint8_t> input(16 * kCallBlocks);
            for (std::size_t i = 0; i < input.size(); ++i)
                input[i] = static_cast<std::uint8_t>(7 * i + at);
            std::copy(plain.begin(), plain.end(), input.begin() + static_cast<std::ptrdiff_t>(16 * at));
            std::vector<std::uint8_t> output(input.size());
            cipher->EncryptECBBlocks(input.data(), output.data(), kCallBlocks);
            EXPECT_EQ(ToHex(output.data() + 16 * at, 16), row.cipher);
            cipher->DecryptECBBlocks(output.data(), output.data(), kCallBlocks);
            EXPECT_EQ(output, input);
        }
        // The one-block operations agree with the call.
        std::vector<std::uint8_t> block(16);
        cipher->EncryptECB(plain.data(), block.data());
        EXPECT_EQ(ToHex(block.data(), 16), row.cipher);
        cipher->DecryptECB(block.data(), block.data());
        EXPECT_EQ(block, plain);
    }
    EXPECT_GT(rows, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryPath, PublishedVectors, ::testing::ValuesIn(test::AllCipherPaths()),
                         test::CipherPathName);

} // namespace
} // namespace velmoran
