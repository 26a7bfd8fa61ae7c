/*
 * Tests TRijndael through its self-test, a comparison of its two engines under random keys, the
 * choice of default engine, and its identity values. The engine comparison needs a processor with
 * AES instructions and is skipped elsewhere. The default-engine test sets an environment variable
 * and checks the outcome in a child process, which reports back through its exit code.
 */
#include "rijndael.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

namespace velmoran {
namespace {

// The published vectors run on every path in published_vectors_test.cpp.
TEST(Rijndael, SelfTestPasses)
{
    EXPECT_TRUE(TRijndael::RunSelfTest());
}

// Both engines, every key size Init accepts (short keys padded with zeros, sizes that are not a
// multiple of 8 read size / 8 bytes): the same IV, the same block both ways.
TEST(Rijndael, EnginesAgreeOnEveryKeySize)
{
    if (!TRijndael::EngineAvailable(TRijndaelEngine::AesInstructions))
        GTEST_SKIP() << "this processor has no AES instructions";
    const std::uint32_t seed = std::random_device{}();
    std::cout << "seed " << seed << '\n';
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    TRijndael portable(TRijndaelEngine::Portable);
    TRijndael instructions(TRijndaelEngine::AesInstructions);
    // At 4 bits, 4 / 8 = 0 key bytes are read, so the key is padding alone; 12 bits read one byte.
    for (std::uint32_t bits = 4; bits <= 256; bits += 4) {
        SCOPED_TRACE(std::to_string(bits) + " bits");
        std::array<std::uint8_t, 32> key;
        std::array<std::uint8_t, 16> plain;
        for (auto& b : key)
            b = static_cast<std::uint8_t>(rng());
        for (auto& b : plain)
            b = static_cast<std::uint8_t>(rng());
        portable.Init(key.data(), bits);
        instructions.Init(key.data(), bits);
        // Init was given no IV, so this compares the chain values the two objects start with by
        // themselves.
        std::array<std::uint8_t, 16> ivPortable, ivInstructions, outPortable, outInstructions;
        portable.GetChainValue(ivPortable.data());
        instructions.GetChainValue(ivInstructions.data());
        EXPECT_EQ(ivInstructions, ivPortable);
        portable.EncryptECB(plain.data(), outPortable.data());
        instructions.EncryptECB(plain.data(), outInstructions.data());
        EXPECT_EQ(outInstructions, outPortable);
        instructions.DecryptECB(outInstructions.data(), outInstructions.data());
        EXPECT_EQ(outInstructions, plain);
    }
}

// The engine is chosen once per process, so each case runs in a fresh copy of this program.
TEST(RijndaelDeathTest, DefaultEngineFollowsTheProcessorUnlessPortableIsForced)
{
    // This style runs the program anew for the child; a plain fork would inherit an engine already
    // chosen in the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const bool hasInstructions = TRijndael::EngineAvailable(TRijndaelEngine::AesInstructions);
    struct Case {
        const char* value; // nullptr: unset
        bool portable;
    };
    // An empty value and "0" count as unset, while "1" and "yes" force the portable engine.
    // Without AES instructions each case expects the portable one.
    const Case cases[] = {{nullptr, !hasInstructions}, {"", !hasInstructions}, {"0", !hasInstructions},
                          {"1", true}, {"yes", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value == nullptr ? "unset" : std::string("\"") + c.value + "\"");
        if (c.value == nullptr)
            unsetenv("VELMORAN_PORTABLE_AES");
        else
            setenv("VELMORAN_PORTABLE_AES", c.value, 1);
        const TRijndaelEngine expected = c.portable ? TRijndaelEngine::Portable : TRijndaelEngine::AesInstructions;
        // The variable must be set before this statement, since the child reads it when it first
        // picks an engine. The empty pattern accepts any error output.
        EXPECT_EXIT(std::exit(TRijndael().Engine() == expected && TRijndael::DefaultEngine() == expected ? 0 : 1),
                    ::testing::ExitedWithCode(0), "");
    }
    // Later tests in this process must not inherit the last case's "yes".
    unsetenv("VELMORAN_PORTABLE_AES");
}

TEST(Rijndael, Identity)
{
    // The setters get values unlike the expected ones, so the getters pass only if those writes
    // have no effect on them.
    TRijndael cipher;
    cipher.SetId(1);
    cipher.SetAlgorithm("x");
    cipher.SetMaxKeySize(1);
    cipher.SetBlockSize(1);
    EXPECT_EQ(cipher.Id(), 9);
    EXPECT_EQ(cipher.Algorithm(), "Rijndael");
    EXPECT_EQ(cipher.MaxKeySize(), 256);
    EXPECT_EQ(cipher.BlockSize(), 128);
    EXPECT_EQ(cipher.CipherMode(), TCipherMode::cmCBC);
}

} // namespace
} // namespace velmoran
