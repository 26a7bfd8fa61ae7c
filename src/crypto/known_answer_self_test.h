#pragma once
// The self-test of a cipher by published known answers: each row must encipher to its answer
// and decipher back, with a fresh key each time.

#include "block_cipher_128.h"

#include <array>
#include <cstdint>
#include <span>

namespace velmoran {

struct KnownAnswer {
    std::uint32_t keyBits;
    std::array<std::uint8_t, 32> key;
    std::array<std::uint8_t, 16> plain;
    std::array<std::uint8_t, 16> cipher;
};

inline bool PassesKnownAnswers(TBlockCipher128& cipher, std::span<const KnownAnswer> rows)
{
    bool passed = true;
    for (const KnownAnswer& v : rows) {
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
