// Keys shorter than a standard length: each cipher reads size / 8 key bytes and pads them its
// own way. The program keys every cipher with size 64 from a 64-byte key block.
#include "rijndael.h"
#include "serpent.h"
#include "twofish.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velmoran {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes KeyBlock()
{
    Bytes block(64);
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<std::uint8_t>(0xC3 ^ (29 * i));
    return block;
}

// The first n bytes of the key block, then the given tail, then zeros up to total bytes.
Bytes Padded(std::size_t n, Bytes tail, std::size_t total)
{
    const Bytes block = KeyBlock();
    Bytes key(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n));
    key.insert(key.end(), tail.begin(), tail.end());
    key.resize(total, 0);
    return key;
}

struct Row {
    const char* name;
    std::function<std::unique_ptr<TBlockCipher>()> make;
    std::uint32_t shortBits;
    Bytes padded;
    std::uint32_t paddedBits;
};

template <class Cipher>
std::function<std::unique_ptr<TBlockCipher>()> Make()
{
    return [] { return std::unique_ptr<TBlockCipher>(std::make_unique<Cipher>()); };
}

std::array<std::uint8_t, 32> EncryptTwoBlocks(TBlockCipher& cipher)
{
    std::array<std::uint8_t, 32> data{};
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i * i);
    cipher.EncryptECB(data.data(), data.data());
    cipher.EncryptECB(data.data() + 16, data.data() + 16);
    return data;
}

TEST(ShortKeys, EqualTheirPaddedForms)
{
    const Row rows[] = {
        {"Rijndael 64", Make<TRijndael>(), 64, Padded(8, {}, 16), 128},
        {"Rijndael 60", Make<TRijndael>(), 60, Padded(7, {}, 16), 128},
        {"Rijndael 136", Make<TRijndael>(), 136, Padded(17, {}, 24), 192},
        {"Rijndael 200", Make<TRijndael>(), 200, Padded(25, {}, 32), 256},
        {"Twofish 64", Make<TTwofish>(), 64, Padded(8, {}, 16), 128},
        {"Twofish 60", Make<TTwofish>(), 60, Padded(7, {}, 16), 128},
        {"Twofish 136", Make<TTwofish>(), 136, Padded(17, {}, 24), 192},
        {"Twofish 200", Make<TTwofish>(), 200, Padded(25, {}, 32), 256},
        // Serpent appends one 1 bit at bit position size, then zeros.
        {"Serpent 64", Make<TSerpent>(), 64, Padded(8, {0x01}, 32), 256},
        {"Serpent 60", Make<TSerpent>(), 60, Padded(7, {0x10}, 32), 256},
        {"Serpent 96", Make<TSerpent>(), 96, Padded(12, {0x01}, 32), 256},
        {"Serpent 128", Make<TSerpent>(), 128, Padded(16, {0x01}, 32), 256},
        {"Serpent 136", Make<TSerpent>(), 136, Padded(17, {0x01}, 32), 256},
        {"Serpent 160", Make<TSerpent>(), 160, Padded(20, {0x01}, 32), 256},
    };
    const Bytes keyBlock = KeyBlock();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto shortKeyed = row.make();
        auto padded = row.make();
        shortKeyed->Init(keyBlock.data(), row.shortBits);
        padded->Init(row.padded.data(), row.paddedBits);
        EXPECT_EQ(EncryptTwoBlocks(*shortKeyed), EncryptTwoBlocks(*padded));

        // Bytes past size / 8 are never read: changing them changes nothing.
        Bytes changed = keyBlock;
        for (std::size_t i = row.shortBits / 8; i < changed.size(); ++i)
            changed[i] ^= 0x5A;
        auto other = row.make();
        other->Init(changed.data(), row.shortBits);
        EXPECT_EQ(EncryptTwoBlocks(*other), EncryptTwoBlocks(*padded));
    }
}

} // namespace
} // namespace velmoran
