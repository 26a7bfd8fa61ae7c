// How often a wrong key or method is taken for a text. Deciphering under a wrong key gives
// bytes that look random, so the rate is measured over many random keys, on one, two and
// sixteen blocks; the rates are printed so they can be compared across changes of the check.

#include <gtest/gtest.h>

#include <array>
#include <iostream>
#include <random>
#include <string>

#include "rijndael.h"
#include "serpent.h"
#include "text_blocks.h"
#include "text_encryption.h"
#include "twofish.h"

namespace velmoran {
namespace {

constexpr int kWrongKeys = 100'000;

struct Ciphertext {
    const char* name;
    std::string bytes;
    double rate_bound; // the acceptance rate stays below it; 0: nothing is ever taken
    int taken = 0;
    int taken_by_terminator_rule_alone = 0;
};

std::array<std::uint8_t, 64> RandomKeyBlock(std::mt19937_64& random)
{
    std::array<std::uint8_t, 64> key{};
    for (std::uint8_t& byte : key)
        byte = static_cast<std::uint8_t>(random());
    return key;
}

struct Methods {
    TRijndael rijndael;
    TTwofish twofish;
    TSerpent serpent;

    TBlockCipher128& Named(std::string_view algorithm)
    {
        if (algorithm == "Rijndael")
            return rijndael;
        if (algorithm == "Twofish")
            return twofish;
        return serpent;
    }
};

class WrongKeys : public ::testing::TestWithParam<const char*> {};

TEST_P(WrongKeys, AreAlmostNeverTakenForAText)
{
    Methods methods;
    TBlockCipher128& cipher = methods.Named(GetParam());
    constexpr std::uint64_t kSeed = 20250101;
    std::mt19937_64 random(kSeed);
    std::cout << "seed " << kSeed << '\n';

    const std::array<std::uint8_t, 64> right_key = RandomKeyBlock(random);
    cipher.Init(right_key.data(), kTextKeyBits);
    SystemRandomFilling filling;
    Ciphertext ciphertexts[] = {
        {"one block", EncryptTextBlocks(cipher, "hello", filling), 0.005},
        {"two blocks", EncryptTextBlocks(cipher, "twenty bytes of text", filling), 0.0001},
        {"16 blocks", EncryptTextBlocks(cipher, std::string(250, 'w'), filling), 0.0},
    };

    for (int trial = 0; trial < kWrongKeys; ++trial) {
        const std::array<std::uint8_t, 64> wrong_key = RandomKeyBlock(random);
        cipher.Init(wrong_key.data(), kTextKeyBits);
        for (Ciphertext& c : ciphertexts) {
            const SecretString deciphered = DecryptTextBlocks(cipher, c.bytes).value();
            c.taken += !TextOfDecipheredBlocks(deciphered).empty();
            c.taken_by_terminator_rule_alone += !CutAtTerminator(deciphered).empty();
        }
    }

    for (const Ciphertext& c : ciphertexts) {
        const double rate = static_cast<double>(c.taken) / kWrongKeys;
        const double old_rate = static_cast<double>(c.taken_by_terminator_rule_alone) / kWrongKeys;
        std::cout << GetParam() << ", " << c.name << ": " << c.taken << " of " << kWrongKeys
                  << " wrong keys taken (" << rate * 100 << " %); by the terminator rule alone "
                  << c.taken_by_terminator_rule_alone << " (" << old_rate * 100 << " %)\n";
        RecordProperty(std::string(c.name) + " acceptance rate", std::to_string(rate));
        if (c.rate_bound == 0.0)
            EXPECT_EQ(c.taken, 0) << c.name;
        else
            EXPECT_LT(rate, c.rate_bound) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(EachMethod, WrongKeys, ::testing::Values("Rijndael", "Twofish", "Serpent"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
} // namespace velmoran
