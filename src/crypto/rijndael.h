#pragma once
// Rijndael as standardised in AES (FIPS-197), table-driven, with the equivalent inverse cipher
// for decryption. A key shorter than the AES length it falls under is padded with zero bytes:
// 8 key bytes are the AES-128 key of those bytes followed by 8 zeros.

#include "block_cipher_128.h"

#include <cstdint>
#include <string>

namespace velmoran {

class TRijndael final : public TBlockCipher128 {
public:
    TRijndael() = default;
    ~TRijndael() override;

    static constexpr int AlgorithmId() noexcept { return 9; }
    static std::string AlgorithmName() { return "Rijndael"; }
    static constexpr int MaxKeyBits() noexcept { return 256; }
    // Known-answer tests for 128, 192 and 256-bit keys, both directions.
    static bool RunSelfTest();

    int Id() const override { return AlgorithmId(); }
    std::string Algorithm() const override { return AlgorithmName(); }
    int MaxKeySize() const override { return MaxKeyBits(); }

    void Wipe() override;
    void EncryptECB(const void* in_block, void* out_block) const override;
    void DecryptECB(const void* in_block, void* out_block) const override;

protected:
    void ExpandKey(const void* key, std::uint32_t size_bits) override;

private:
    static constexpr int kMaxRounds = 14;
    using RoundKey = std::uint32_t[4];

    void WipeKeySchedule() noexcept;

    std::uint32_t RoundCount = 0;
    RoundKey RoundKeys[kMaxRounds + 1] = {};
    RoundKey InverseRoundKeys[kMaxRounds + 1] = {};
};

} // namespace velmoran
