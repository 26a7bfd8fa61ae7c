/*
 * Checks where the hiding key comes from: the callback that works out the password's block, or the
 * hash of a fallback phrase. The callback must run once when the password is used and not at all
 * otherwise, and what it throws must come through.
 */
#include "hiding_key.h"

#include "hash_phrase.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace velmoran {
namespace {

constexpr std::string_view kFallbackPhrase = "fallback phrase of this machine";

StegoKeyBlock PasswordBlock()
{
    StegoKeyBlock block{};
    // Neighbouring bytes differ, so a shifted or partly copied block does not compare equal.
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<std::uint8_t>(0xA0 + i);
    return block;
}

StegoKeyBlock FallbackBlock()
{
    StegoKeyBlock block{};
    HashPhraseToKey(kFallbackPhrase, block);
    return block;
}

struct KeyCase {
    const char* name;
    bool use_password;
    // A function, not a block, so that the hashing waits until the test runs instead of happening
    // while the cases are registered.
    StegoKeyBlock (*expected)();
    int password_asked; // how often the password's key block is worked out
};

class ChooseHidingKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ChooseHidingKeyTest, TakesThePasswordOnlyWhenItIsUsed)
{
    int asked = 0;
    const PasswordKeySource password = [&](StegoKeyBlock& key) {
        ++asked;
        key = PasswordBlock();
    };
    StegoKeyBlock key{};
    ChooseHidingKey(GetParam().use_password, password, kFallbackPhrase, key);
    EXPECT_EQ(key, GetParam().expected());
    EXPECT_EQ(asked, GetParam().password_asked);
}

INSTANTIATE_TEST_SUITE_P(Keys, ChooseHidingKeyTest,
                         ::testing::Values(KeyCase{"WithPassword", true, PasswordBlock, 1},
                                           KeyCase{"WithoutPassword", false, FallbackBlock, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChooseHidingKeyTest, FailureToWorkOutThePasswordReachesTheCaller)
{
    StegoKeyBlock key{};
    const PasswordKeySource refused = [](StegoKeyBlock&) { throw std::runtime_error("no phrase"); };
    // The flag must be true here, as the callback is left uncalled without it.
    EXPECT_THROW(ChooseHidingKey(true, refused, kFallbackPhrase, key), std::runtime_error);
}

} // namespace
} // namespace velmoran
