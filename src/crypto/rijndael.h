#pragma once
// Rijndael as standardised in AES (FIPS-197), with the equivalent inverse cipher for
// decryption. A key shorter than the AES length it falls under is padded with zero bytes:
// 8 key bytes are the AES-128 key of those bytes followed by 8 zeros.
//
// Two engines give the same bytes: the processor's AES instructions where it has them, which
// take the same time whatever the key and data (lookup tables let another process on the same
// machine learn key bits from cache timing), and portable table-driven code elsewhere.

#include "block_cipher_128.h"

#include <cstdint>
#include <string>

namespace velmoran {

enum class TRijndaelEngine { Portable, AesInstructions };

class TRijndael final : public TBlockCipher128 {
public:
    // The engine of new instances, decided once per process: the AES instructions when the
    // processor has them, unless the environment variable VELMORAN_PORTABLE_AES is set to
    // anything but "" or "0".
    static TRijndaelEngine DefaultEngine();
    static bool EngineAvailable(TRijndaelEngine engine) noexcept;

    // Throws std::invalid_argument when this processor cannot run engine.
    explicit TRijndael(TRijndaelEngine engine = DefaultEngine());
    ~TRijndael() override;

    TRijndaelEngine Engine() const noexcept { return ChosenEngine; }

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
    void EncryptECBBlocks(const void* in_blocks, void* out_blocks, std::size_t count) const override;
    void DecryptECBBlocks(const void* in_blocks, void* out_blocks, std::size_t count) const override;

protected:
    void ExpandKey(const void* key, std::uint32_t size_bits) override;

private:
    static constexpr int kMaxRounds = 14;
    using RoundKey = std::uint32_t[4];

    void WipeKeySchedule() noexcept;

    TRijndaelEngine ChosenEngine;
    std::uint32_t RoundCount = 0;
    RoundKey RoundKeys[kMaxRounds + 1] = {};
    RoundKey InverseRoundKeys[kMaxRounds + 1] = {};
};

} // namespace velmoran
