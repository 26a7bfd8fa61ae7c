/*
 * A function template keys a cipher, encrypts one 16-byte block and decrypts it within the same
 * buffer, comparing each result as hex text.
 */
#pragma once
// Runs one published known-answer row through a cipher: encrypt, then decrypt back.

#include "hex.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace velmoran::test {

struct KnownAnswerRow {
    std::uint32_t keyBits;
    std::string key;
    // Both this text and cipher are compared with ToHex output, so they must be 32 lowercase
    // digits.
    std::string plain;
    std::string cipher;
};

template <class Cipher>
void ExpectKnownAnswer(const KnownAnswerRow& row)
{
    SCOPED_TRACE("key " + row.key + " (" + std::to_string(row.keyBits) + " bits)");
    Cipher cipher;
    cipher.Init(FromHex(row.key).data(), row.keyBits);
    const auto plain = FromHex(row.plain);
    std::array<std::uint8_t, 16> block{};
    cipher.EncryptECB(plain.data(), block.data());
    EXPECT_EQ(ToHex(block.data(), block.size()), row.cipher);
    cipher.DecryptECB(block.data(), block.data());
    EXPECT_EQ(ToHex(block.data(), block.size()), row.plain);
}

} // namespace velmoran::test
