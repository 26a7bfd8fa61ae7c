#pragma once
// Twofish as its designers published it (1998), with full keying: the key-dependent S-boxes
// and the MDS multiplication are folded into four tables at key setup, so a round costs eight
// table look-ups. Blocks and keys are read as little-endian 32-bit words. A key shorter than
// the next standard length (128, 192, 256 bits) is padded with zero bytes.

#include "block_cipher_128.h"

#include <cstdint>
#include <string>

namespace velmoran {

class TTwofish final : public TBlockCipher128 {
public:
    TTwofish();
    ~TTwofish() override;

    static constexpr int AlgorithmId() noexcept { return 6; }
    static std::string AlgorithmName() { return "Twofish"; }
    static constexpr int MaxKeyBits() noexcept { return 256; }
    // The designers' chained 49-step tests for 128, 192 and 256-bit keys.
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
    std::uint32_t G0(std::uint32_t x) const noexcept;
    // g of x rotated left by 8 bits.
    std::uint32_t G1(std::uint32_t x) const noexcept;

    // K0-K3 input whitening, K4-K7 output whitening, K8-K39 two round keys per round.
    std::uint32_t SubKeys[40] = {};
    std::uint32_t KeyedSBoxes[4][256] = {};
};

} // namespace velmoran
