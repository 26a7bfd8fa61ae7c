// Calls of any length on a grouped path give the bytes, and leave the chain value, that the
// same cipher gives one block per call: 1 to 9 blocks (not multiples of the groups of 4 or 8),
// partial final blocks, and lengths past what a mode hands to the cipher at once; in place and
// out of place. Random keys of every accepted size and random data, with the seed printed.
#include "cipher_paths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace velmoran {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::CipherPath;

std::vector<CipherPath> GroupedPaths()
{
    std::vector<CipherPath> paths;
    for (const CipherPath& path : test::AllCipherPaths()) {
        if (path.grouped)
            paths.push_back(path);
    }
    return paths;
}

class GroupedBlocks : public test::CipherPathTest {
protected:
    std::uint32_t seed = std::random_device{}();
    std::mt19937 rng{seed};

    void SetUp() override
    {
        test::CipherPathTest::SetUp();
        std::cout << "seed " << seed << '\n';
    }

    Bytes Random(std::size_t n)
    {
        Bytes bytes(n);
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(rng());
        return bytes;
    }

    // Keys the grouped cipher and its one-block twin alike.
    void KeyBoth(TBlockCipher128& grouped, TBlockCipher128& single)
    {
        const auto bits = static_cast<std::uint32_t>(4 * (1 + rng() % 64));
        const Bytes key = Random(32);
        const Bytes iv = Random(16);
        grouped.Init(key.data(), bits, iv.data());
        single.Init(key.data(), bits, iv.data());
    }
};

TEST_P(GroupedBlocks, EcbCallsOfOneToNineBlocksMatchOneBlockAtATime)
{
    SCOPED_TRACE("seed " + std::to_string(seed));
    auto grouped = GetParam().Make();
    test::OneBlockAtATime single(GetParam().MakeBare());
    for (int trial = 0; trial < 200; ++trial) {
        KeyBoth(*grouped, single);
        const std::size_t blocks = 1 + rng() % 9;
        SCOPED_TRACE(std::to_string(blocks) + " blocks, trial " + std::to_string(trial));
        const Bytes plain = Random(16 * blocks);
        Bytes expected(plain.size()), actual = plain;
        single.EncryptECBBlocks(plain.data(), expected.data(), blocks);
        grouped->EncryptECBBlocks(actual.data(), actual.data(), blocks);
        ASSERT_EQ(actual, expected);
        single.DecryptECBBlocks(expected.data(), expected.data(), blocks);
        grouped->DecryptECBBlocks(actual.data(), actual.data(), blocks);
        ASSERT_EQ(actual, expected);
        ASSERT_EQ(actual, plain);
    }
}

TEST_P(GroupedBlocks, ModeCallsOfAnyLengthMatchOneBlockAtATime)
{
    SCOPED_TRACE("seed " + std::to_string(seed));
    using Operation = void (TBlockCipher::*)(const void*, void*, std::size_t);
    const std::pair<const char*, Operation> operations[] = {
        {"EncryptCBC", &TBlockCipher::EncryptCBC},         {"DecryptCBC", &TBlockCipher::DecryptCBC},
        {"EncryptCFB8", &TBlockCipher::EncryptCFB8},       {"DecryptCFB8", &TBlockCipher::DecryptCFB8},
        {"EncryptCFBBlock", &TBlockCipher::EncryptCFBBlock}, {"DecryptCFBBlock", &TBlockCipher::DecryptCFBBlock},
        {"EncryptOFB", &TBlockCipher::EncryptOFB},         {"EncryptCTR", &TBlockCipher::EncryptCTR},
    };
    auto grouped = GetParam().Make();
    test::OneBlockAtATime single(GetParam().MakeBare());
    for (const auto& [name, operation] : operations) {
        for (int trial = 0; trial < 40; ++trial) {
            KeyBoth(*grouped, single);
            // Mostly 0 to 9 blocks and a partial one; now and then past a batch of 32 blocks.
            const std::size_t size = trial % 4 == 3 ? rng() % (16 * 70) : rng() % (16 * 10);
            const bool inPlace = trial % 2 == 0;
            SCOPED_TRACE(std::string(name) + ", " + std::to_string(size) + " bytes" + (inPlace ? ", in place" : "") +
                         ", trial " + std::to_string(trial));
            const Bytes input = Random(size);
            Bytes expected(size), actual(inPlace ? input : Bytes(size));
            (single.*operation)(input.data(), expected.data(), size);
            ((*grouped).*operation)(inPlace ? actual.data() : input.data(), actual.data(), size);
            ASSERT_EQ(actual, expected);
            Bytes chainExpected(16), chainActual(16);
            single.GetChainValue(chainExpected.data());
            grouped->GetChainValue(chainActual.data());
            ASSERT_EQ(chainActual, chainExpected);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(GroupedPaths, GroupedBlocks, ::testing::ValuesIn(GroupedPaths()), test::CipherPathName);

} // namespace
} // namespace velmoran
