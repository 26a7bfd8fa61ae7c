#pragma once
// Serpent as submitted to the AES process, in bitsliced form: 32 rounds of Boolean S-box
// formulas on four 32-bit words, without table look-ups. Blocks and keys are read as
// little-endian 32-bit words (the convention of the NESSIE test vectors). A key shorter than
// 256 bits is extended by one 1 bit and then zero bits.

#include "block_cipher_128.h"

#include <cstdint>
#include <string>

namespace velmoran {

class TSerpent final : public TBlockCipher128 {
public:
    TSerpent() = default;
    ~TSerpent() override;

    static constexpr int AlgorithmId() noexcept { return 26; }
    static std::string AlgorithmName() { return "Serpent"; }
    static constexpr int MaxKeyBits() noexcept { return 256; }
    // Known-answer tests for 128, 192 and 256-bit keys, both directions.
    static bool RunSelfTest();

    int Id() const override { return AlgorithmId(); }
    std::string Algorithm() const override { return AlgorithmName(); }
    int MaxKeySize() const override { return MaxKeyBits(); }

    void Wipe() override;
    void EncryptECB(const void* in_block, void* out_block) const override;
    void DecryptECB(const void* in_block, void* out_block) const override;
    // Four blocks at a time, one in each lane of a vector register.
    void EncryptECBBlocks(const void* in_blocks, void* out_blocks, std::size_t count) const override;
    void DecryptECBBlocks(const void* in_blocks, void* out_blocks, std::size_t count) const override;

protected:
    void ExpandKey(const void* key, std::uint32_t size_bits) override;

private:
    // The 33 round keys K0-K32, four words each.
    std::uint32_t SerpentKeys[132] = {};
};

} // namespace velmoran
